#pragma once
#include <array>

#include "platform/math/vector2.h"

namespace rubble {

// The primary pointer (left mouse button or first finger) and a few desktop
// keys, as the game reads them each frame. The window system feeds it from
// SDL events; tests and scripts inject pointer states instead. Positions are
// screen pixels with y upwards (0 at the bottom of the window).
enum class Key { Escape, F11, F12, Enter, Tab, Space, Count };

class Input {
 public:
  static bool GetMouseButtonDown(int button);  // pressed this frame (button 0 only)
  static bool GetMouseButton(int button);      // held
  static bool GetMouseButtonUp(int button);    // released this frame
  static Vector2 mousePosition();
  static bool GetKeyDown(Key key);
  static bool GetKey(Key key);
  static bool IsAltHeld();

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
  // When injected, the window system's pointer events are ignored.
  static void SetInjected(bool injected);
  static bool IsInjected();
  static void Reset();
};

}  // namespace rubble
