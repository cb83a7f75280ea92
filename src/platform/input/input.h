#pragma once
#include <array>
#include <string_view>

#include "platform/math/vector2.h"

namespace rubble {

// The primary pointer (left mouse button or first finger), every finger on
// the screen, the mouse wheel and a few desktop keys, as the game reads them
// each frame. The window system feeds it from SDL events; tests and scripts
// inject states instead. Positions are screen pixels with y upwards (0 at the
// bottom of the window).
enum class Key {
  Escape,
  F11,
  F12,
  Enter,
  Tab,
  Space,
  T,
  P,
  N,
  R,
  H,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  Count
};

// The key's name in scripts and recordings ("Escape", "Space", "T", "0"...).
const char* KeyName(Key key);
// The key of a name (as KeyName writes it, letters in either case).
bool KeyFromName(std::string_view name, Key& key);

// One finger on the screen.
struct Touch {
  long long id = 0;
  Vector2 position;
};

class Input {
 public:
  static bool GetMouseButtonDown(int button);  // pressed this frame (button 0 only)
  static bool GetMouseButton(int button);      // held
  static bool GetMouseButtonUp(int button);    // released this frame
  static Vector2 mousePosition();
  static bool GetKeyDown(Key key);
  static bool GetKey(Key key);
  static bool IsAltHeld();
  // Wheel notches this frame: positive away from the player (zoom in).
  static float mouseScrollDelta();
  // Fingers on the screen now, in the order they came down (at most kMaxTouches).
  static int touchCount();
  static Touch GetTouch(int index);
  // The most fingers seen at once since the primary pointer went down; a
  // gesture of two or more is no tap.
  static int gestureTouches();
  static constexpr int kMaxTouches = 5;

  // Feeding, once per frame before the game runs (window system or scripts):
  // BeginFrame clears the this-frame edges; the engine calls it at the start
  // of every frame, before the feeders (window, script) add their events.
  static void BeginFrame();
  static void SetPointerPosition(Vector2 position);
  static void PointerDown(Vector2 position);
  static void PointerUp(Vector2 position);
  static void KeyDown(Key key);
  static void KeyUp(Key key);
  static void SetAlt(bool held);
  static void Scroll(float notches);
  static void TouchDown(long long id, Vector2 position);
  static void TouchMove(long long id, Vector2 position);
  static void TouchUp(long long id);
  // When injected, the window system's pointer events are ignored.
  static void SetInjected(bool injected);
  static bool IsInjected();
  static void Reset();
};

}  // namespace rubble
