/*
 * Turns the mouse state into press, release, click and drag calls on UI elements. Process runs
 * once per frame: it updates the position and delta, hit-tests, then hands the topmost hit to
 * Press or Release, or lets Drag carry on. These share _pointer, in which Press records who took
 * the press and who would be dragged, and Release clears both. IsPointerOver reuses the same
 * cached hits.
 */
#include "platform/ui/event_system.h"

#include "platform/input/input.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/graphic_raycaster.h"

namespace rubble {
namespace {
EventSystem* gCurrent = nullptr;
}

// Event systems stack: the newest is current, and destroying it brings back the one before, which
// relies on destruction in reverse order.
EventSystem::EventSystem() : _previous(gCurrent) {
  gCurrent = this;
}
EventSystem::~EventSystem() {
  gCurrent = _previous;
}
EventSystem* EventSystem::current() {
  return gCurrent;
}

void EventSystem::RaycastAll(Vector2 point, std::vector<RaycastResult>& results) {
  results.clear();
  Canvas::GetRootCanvasesInDrawOrder(_canvases);
  // Canvases come in drawing order, so walking backwards puts the hits of the topmost canvas
  // first.
  for (auto it = _canvases.rbegin(); it != _canvases.rend(); ++it)
    if (auto* raycaster = (*it)->sceneObject()->GetComponent<GraphicRaycaster>())
      raycaster->Raycast(point, results);
}

const std::vector<RaycastResult>& EventSystem::PointerHits() {
  Vector2 pos = Input::mousePosition();
  // One raycast serves repeated queries within a frame as long as the pointer stays put.
  if (_hitsFrame != Time::frameCount() || _hitsPosition != pos) {
    RaycastAll(pos, _hits);
    _hitsFrame = Time::frameCount();
    _hitsPosition = pos;
  }
  return _hits;
}

bool EventSystem::IsPointerOver(const Canvas* canvas) {
  if (!canvas) return false;
  const Transform* root = canvas->transform();
  for (const RaycastResult& r : PointerHits())
    if (SceneObject* o = r.gameObject.Get(); o && o->transform()->IsChildOf(root)) return true;
  return false;
}

void EventSystem::Process() {
  PointerEventData& e = _pointer;
  Vector2 pos = Input::mousePosition();
  // The first frame has no earlier position, so its delta is zero and not a jump from the origin.
  e.delta = _hasPosition ? pos - e.position : Vector2{};
  e.position = pos;
  _hasPosition = true;
  _hitsFrame = -1;  // a new frame's pointer: hit-test afresh
  PointerHits();
  e.pointerCurrentRaycast = _hits.empty() ? RaycastResult{} : _hits.front();
  SceneObject* over = e.pointerCurrentRaycast.gameObject.Get();
  // Press and release are tested separately, so a tap that starts and ends within one frame still
  // clicks. Drag is skipped in the frame of the release.
  if (Input::GetMouseButtonDown(0)) Press(over);
  if (Input::GetMouseButtonUp(0))
    Release(over);
  else if (Input::GetMouseButton(0))
    Drag();
}

void EventSystem::Press(SceneObject* over) {
  PointerEventData& e = _pointer;
  e.button = InputButton::Left;
  e.eligibleForClick = true;
  // Drag can run later in this same frame; a zero delta makes it return, so the jump to the press
  // point doesn't count as movement.
  e.delta = {};
  e.dragging = false;
  e.useDragThreshold = true;
  e.pressPosition = e.position;
  e.pointerPressRaycast = e.pointerCurrentRaycast;

  SceneObject* selectable = GetEventHandler<Selectable>(over);
  if (selectable && !selectable->GetComponent<Selectable>()->IsInteractable()) selectable = nullptr;
  // Pressing empty space or a non-interactable element clears the selection.
  _selected = selectable;

  SceneObject* pressed = GetEventHandler<IPointerDownHandler>(over);
  ExecuteEvent<IPointerDownHandler>(pressed, [&](IPointerDownHandler* h) { h->OnPointerDown(e); });
  // An element that handles only clicks still has to own the press, or Release would have nothing
  // to match. It gets no down event.
  if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(over);
  e.pointerPress = pressed;
  e.rawPointerPress = over;
  e.pointerDrag = GetEventHandler<IDragHandler>(over);
  ExecuteEvent<IInitializePotentialDragHandler>(
      e.pointerDrag.Get(),
      [&](IInitializePotentialDragHandler* h) { h->OnInitializePotentialDrag(e); });
}

void EventSystem::Release(SceneObject* over) {
  PointerEventData& e = _pointer;
  SceneObject* pressed = e.pointerPress.Get();
  ExecuteEvent<IPointerUpHandler>(pressed, [&](IPointerUpHandler* h) { h->OnPointerUp(e); });
  // Compares handlers, not hit objects, so pressing a button's label and releasing on its
  // background still clicks.
  if (pressed && e.eligibleForClick && GetEventHandler<IPointerClickHandler>(over) == pressed)
    ExecuteEvent<IPointerClickHandler>(pressed,
                                       [&](IPointerClickHandler* h) { h->OnPointerClick(e); });
  if (e.dragging)
    ExecuteEvent<IEndDragHandler>(e.pointerDrag.Get(),
                                  [&](IEndDragHandler* h) { h->OnEndDrag(e); });
  e.pointerPress = nullptr;
  e.rawPointerPress = nullptr;
  e.pointerDrag = nullptr;
  e.dragging = false;
  e.eligibleForClick = false;
}

void EventSystem::Drag() {
  PointerEventData& e = _pointer;
  SceneObject* drag = e.pointerDrag.Get();
  // A pointer at rest sends no drag events, even once a drag is under way.
  if (!drag || (e.delta.x == 0 && e.delta.y == 0)) return;
  if (!e.dragging) {
    // Measured from the press point, so slow movement adds up over frames; comparing squares
    // avoids a square root.
    float moved = (e.position - e.pressPosition).SqrMagnitude();
    if (e.useDragThreshold && moved < _dragThreshold * _dragThreshold) return;
    ExecuteEvent<IBeginDragHandler>(drag, [&](IBeginDragHandler* h) { h->OnBeginDrag(e); });
    e.dragging = true;
  }
  // A drag ends the press: the pressed element gets its release, no click.
  if (SceneObject* pressed = e.pointerPress.Get(); pressed && pressed != drag) {
    ExecuteEvent<IPointerUpHandler>(pressed, [&](IPointerUpHandler* h) { h->OnPointerUp(e); });
    e.eligibleForClick = false;
    // Cleared so that neither the next drag frame nor Release sends the same element a second up
    // event.
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
  }
  ExecuteEvent<IDragHandler>(drag, [&](IDragHandler* h) { h->OnDrag(e); });
}

}  // namespace rubble
