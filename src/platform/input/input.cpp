/*
 * Holds one shared input state that feeders write and the game reads. Presses, releases and
 * scrolling last for one frame, until BeginFrame clears them, while held keys, the held pointer
 * and fingers stay until their release arrives. BeginFrame must run before the feeders, or it
 * would wipe the events they have just added. The state has no lock, so feeding and reading belong
 * on one thread.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <iterator>

#include "platform/text/ascii.h"

namespace rubble {
namespace {
constexpr const char* kKeyNames[] = {"Escape", "F11", "F12", "Enter", "Tab", "Space", "T",
                                     "P",      "N",   "R",   "H",     "0",   "1",     "2",
                                     "3",      "4",   "5",   "6",     "7",   "8",     "9"};
// Names are looked up by enum value, so they must follow the order of Key; this check catches a
// missing name but not a swapped one.
static_assert(std::size(kKeyNames) == static_cast<size_t>(Key::Count));
struct State {
  bool held = false, down = false, up = false;
  Vector2 position;
  std::array<bool, static_cast<size_t>(Key::Count)> keys{}, keysDown{};
  bool alt = false;
  bool injected = false;
  float scroll = 0;
  std::array<Touch, Input::kMaxTouches> touches{};
  int touchCount = 0;
  int gestureTouches = 0;
};
State gState;
}  // namespace

const char* KeyName(Key key) {
  auto i = static_cast<size_t>(key);
  return i < std::size(kKeyNames) ? kKeyNames[i] : "";
}

bool KeyFromName(std::string_view name, Key& key) {
  for (size_t i = 0; i < std::size(kKeyNames); ++i)
    if (EqualsIgnoreCase(name, kKeyNames[i])) {
      key = static_cast<Key>(i);
      return true;
    }
  // With no match, key keeps the value the caller gave it.
  return false;
}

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
float Input::mouseScrollDelta() {
  return gState.scroll;
}
int Input::touchCount() {
  return gState.touchCount;
}
Touch Input::GetTouch(int index) {
  if (index < 0 || index >= gState.touchCount) return {};
  return gState.touches[static_cast<size_t>(index)];
}
int Input::gestureTouches() {
  return std::max(gState.gestureTouches, gState.touchCount);
}

void Input::BeginFrame() {
  // A gesture ends with the release that was read in the frame before.
  if (!gState.held) gState.gestureTouches = gState.touchCount;
  // Only the edges are cleared; held and keys carry over, so a long press reads as down for one
  // frame and held for many.
  gState.down = gState.up = false;
  gState.keysDown.fill(false);
  gState.scroll = 0;
}
void Input::SetPointerPosition(Vector2 p) {
  gState.position = p;
}
void Input::PointerDown(Vector2 p) {
  gState.position = p;
  // A repeated press while held only moves the pointer. A new one starts the gesture count from
  // the fingers already down.
  if (!gState.held) {
    gState.down = true;
    gState.gestureTouches = gState.touchCount;
  }
  gState.held = true;
}
void Input::PointerUp(Vector2 p) {
  gState.position = p;
  // A release without a press raises no edge. A press and release within one frame leave both down
  // and up set, so a quick tap is still seen.
  if (gState.held) gState.up = true;
  gState.held = false;
}
void Input::KeyDown(Key k) {
  auto i = static_cast<size_t>(k);
  // Key repeat sends further presses while the key is held; these must not raise the edge again.
  if (!gState.keys[i]) gState.keysDown[i] = true;
  gState.keys[i] = true;
}
void Input::KeyUp(Key k) {
  gState.keys[static_cast<size_t>(k)] = false;
}
void Input::SetAlt(bool held) {
  gState.alt = held;
}
void Input::Scroll(float notches) {
  gState.scroll += notches;
}
void Input::TouchDown(long long id, Vector2 p) {
  // A finger already listed is just moved, which keeps ids unique in the table.
  for (int i = 0; i < gState.touchCount; ++i)
    if (gState.touches[static_cast<size_t>(i)].id == id) return TouchMove(id, p);
  // A finger past the fifth is dropped, and its later moves and release match no id and do
  // nothing.
  if (gState.touchCount >= kMaxTouches) return;
  gState.touches[static_cast<size_t>(gState.touchCount++)] = {id, p};
  gState.gestureTouches = std::max(gState.gestureTouches, gState.touchCount);
}
void Input::TouchMove(long long id, Vector2 p) {
  for (int i = 0; i < gState.touchCount; ++i)
    if (gState.touches[static_cast<size_t>(i)].id == id)
      gState.touches[static_cast<size_t>(i)].position = p;
}
void Input::TouchUp(long long id) {
  for (int i = 0; i < gState.touchCount; ++i)
    if (gState.touches[static_cast<size_t>(i)].id == id) {
      // Closes the gap so the rest stay in the order they came down: lifting 8 from 7, 8, 9 leaves
      // 7, 9.
      for (int j = i + 1; j < gState.touchCount; ++j)
        gState.touches[static_cast<size_t>(j - 1)] = gState.touches[static_cast<size_t>(j)];
      --gState.touchCount;
      return;
    }
}
void Input::SetInjected(bool injected) {
  // Only records the flag; the feeding methods here do not check it, so a feeder has to ask
  // IsInjected itself.
  gState.injected = injected;
}
bool Input::IsInjected() {
  return gState.injected;
}
void Input::Reset() {
  // Also clears the injected flag, so a script that resets must set it again.
  gState = State{};
}

}  // namespace rubble
