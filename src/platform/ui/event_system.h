#pragma once
#include <vector>

#include "platform/math/vector2.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/event_data.h"

namespace rubble {

// Turns the primary pointer into UI events, once per frame (the UI system
// calls Process right after input is read). A press goes to the topmost
// raycast target under the pointer, bubbling up to the nearest object that
// handles it; the release goes back to that object, and a click follows when
// the release is over the same handler and no drag took the press away.
// Moving the pointer the drag threshold from the press starts a drag on the
// nearest drag handler above the pressed element (the press is then
// cancelled with a pointer up). A press on an interactable selectable
// (a button) selects it; a press anywhere else clears the selection; the
// selection is not touched by drags or releases.
class EventSystem {
 public:
  EventSystem();
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;
  // The event system of the running UI system (null when there is none).
  static EventSystem* current();

  SceneObject* currentSelectedGameObject() const { return _selected.Get(); }
  void SetSelectedGameObject(SceneObject* object) { _selected = object; }
  float pixelDragThreshold() const { return _dragThreshold; }
  void SetPixelDragThreshold(float pixels) { _dragThreshold = pixels; }

  // Every raycast target under the point over all canvases, topmost first.
  void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results);
  // Every raycast target under the pointer, topmost first. The interface is
  // hit-tested once per frame and pointer position (when events are
  // processed, or by the first reader of a frame without them) and every
  // reader shares the answer.
  const std::vector<RaycastResult>& PointerHits();
  // Whether one of those lies on `canvas` (or below it).
  bool IsPointerOver(const Canvas* canvas);
  // Whether a raycast target was under the pointer when events were last processed.
  bool IsPointerOverGameObject() const { return _pointer.pointerCurrentRaycast.isValid(); }

  void Process();

 private:
  void Press(SceneObject* over);
  void Release(SceneObject* over);
  void Drag();

  PointerEventData _pointer{this};
  Ref<SceneObject> _selected;
  float _dragThreshold = 10;
  bool _hasPosition = false;
  std::vector<RaycastResult> _hits;
  int _hitsFrame = -1;
  Vector2 _hitsPosition;
  std::vector<class Canvas*> _canvases;
  EventSystem* _previous = nullptr;
};

// Event delivery helpers (also for game code that forwards events).
// The nearest object from `from` upwards with an active component of type H.
template <class H>
SceneObject* GetEventHandler(SceneObject* from) {
  for (Transform* t = from ? from->transform() : nullptr; t; t = t->parent()) {
    SceneObject* o = t->sceneObject();
    for (const auto& c : o->components())
      if (ComponentCast<H>(c.get()) && c->IsActiveAndEnabled()) return o;
  }
  return nullptr;
}

// Calls `call` on every active component of `target` of type H; true if any.
template <class H, class F>
bool ExecuteEvent(SceneObject* target, F call) {
  if (!target) return false;
  bool any = false;
  const auto& components = target->components();
  for (size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (auto* h = ComponentCast<H>(c); h && c->IsActiveAndEnabled()) {
      call(h);
      any = true;
    }
  }
  return any;
}

}  // namespace rubble
