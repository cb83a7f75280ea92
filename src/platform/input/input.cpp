#include "platform/input/input.h"

namespace rubble {
namespace {
struct State {
  bool held = false, down = false, up = false;
  Vector2 position;
  std::array<bool, static_cast<size_t>(Key::Count)> keys{}, keysDown{};
  bool alt = false;
  bool injected = false;
};
State gState;
}  // namespace

bool Input::GetMouseButtonDown(int b) {
  return b == 0 && gState.down;
}
bool Input::GetMouseButton(int b) {
  return b == 0 && gState.held;
}
bool Input::GetMouseButtonUp(int b) {
  return b == 0 && gState.up;
}
Vector2 Input::mousePosition() {
  return gState.position;
}
bool Input::GetKeyDown(Key k) {
  return gState.keysDown[static_cast<size_t>(k)];
}
bool Input::GetKey(Key k) {
  return gState.keys[static_cast<size_t>(k)];
}
bool Input::IsAltHeld() {
  return gState.alt;
}

void Input::BeginFrame() {
  gState.down = gState.up = false;
  gState.keysDown.fill(false);
}
void Input::SetPointerPosition(Vector2 p) {
  gState.position = p;
}
void Input::PointerDown(Vector2 p) {
  gState.position = p;
  if (!gState.held) gState.down = true;
  gState.held = true;
}
void Input::PointerUp(Vector2 p) {
  gState.position = p;
  if (gState.held) gState.up = true;
  gState.held = false;
}
void Input::KeyDown(Key k) {
  auto i = static_cast<size_t>(k);
  if (!gState.keys[i]) gState.keysDown[i] = true;
  gState.keys[i] = true;
}
void Input::KeyUp(Key k) {
  gState.keys[static_cast<size_t>(k)] = false;
}
void Input::SetAlt(bool held) {
  gState.alt = held;
}
void Input::SetInjected(bool injected) {
  gState.injected = injected;
}
bool Input::IsInjected() {
  return gState.injected;
}
void Input::Reset() {
  gState = State{};
}

}  // namespace rubble
