#pragma once
#include "platform/math/vector2.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace rubble {

class Canvas;
class EventSystem;
class Graphic;

// One element found under a screen point.
struct RaycastResult {
  Ref<SceneObject> gameObject;
  Ref<Graphic> graphic;
  int sortOrder = 0;  // of its canvas
  int depth = 0;      // drawing order within the canvas (larger is on top)
  Vector2 screenPosition;
  bool isValid() const { return bool(gameObject); }
};

enum class InputButton { Left, Right, Middle };

// The pointer as the UI event handlers see it. The event system keeps one
// for the primary pointer; game code may make its own to call handlers
// directly (e.g. to end a scroll view's drag).
class PointerEventData {
 public:
  explicit PointerEventData(EventSystem* system = nullptr) : eventSystem(system) {}

  EventSystem* eventSystem;
  InputButton button = InputButton::Left;
  Vector2 position;       // screen pixels, y up
  Vector2 pressPosition;  // where the pointer went down
  Vector2 delta;          // movement since the previous frame
  // The element that took the press (a down or click handler), the element
  // under the press, and the element being dragged.
  Ref<SceneObject> pointerPress, rawPointerPress, pointerDrag;
  RaycastResult pointerCurrentRaycast, pointerPressRaycast;
  bool dragging = false;
  bool eligibleForClick = false;
  // A potential-drag handler may clear this to start dragging at once.
  bool useDragThreshold = true;
};

}  // namespace rubble
