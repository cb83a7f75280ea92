#pragma once
#include "platform/scene/component.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/ui_event.h"

namespace rubble {

// Pointer events of its element as callback lists, for wiring an element to
// game methods without writing a handler class (the weapon strip calls its
// swipe start on press and its swipe end on release). Drags are a separate
// component, so an element inside a scroll view that only listens for
// presses still lets the view drag.
class EventTrigger final : public Component,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler {
 public:
  UiEvent<PointerEventData&> onPointerDown, onPointerUp, onPointerClick;

  void OnPointerDown(PointerEventData& e) override { onPointerDown.Invoke(e); }
  void OnPointerUp(PointerEventData& e) override { onPointerUp.Invoke(e); }
  void OnPointerClick(PointerEventData& e) override { onPointerClick.Invoke(e); }
};

// The drag events of its element as callback lists.
class DragTrigger final : public Component,
                          public IBeginDragHandler,
                          public IDragHandler,
                          public IEndDragHandler {
 public:
  UiEvent<PointerEventData&> onBeginDrag, onDrag, onEndDrag;

  void OnBeginDrag(PointerEventData& e) override { onBeginDrag.Invoke(e); }
  void OnDrag(PointerEventData& e) override { onDrag.Invoke(e); }
  void OnEndDrag(PointerEventData& e) override { onEndDrag.Invoke(e); }
};

}  // namespace rubble
