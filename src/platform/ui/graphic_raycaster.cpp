/*
 * Walks the graphics of one canvas, appends those under the point and reverses them, so the last
 * one visited comes first.
 */
#include "platform/ui/graphic_raycaster.h"

#include <algorithm>

#include "platform/ui/canvas.h"
#include "platform/ui/ui_walk.h"

namespace rubble {

Canvas* GraphicRaycaster::canvas() const {
  return sceneObject()->GetComponent<Canvas>();
}

void GraphicRaycaster::Raycast(const PointerEventData& e,
                               std::vector<RaycastResult>& results) const {
  Raycast(e.position, results);
}

void GraphicRaycaster::Raycast(Vector2 point, std::vector<RaycastResult>& results) const {
  Canvas* c = canvas();
  if (!IsActiveAndEnabled() || !c || !c->IsActiveAndEnabled()) return;
  size_t first = results.size();
  int depth = 0;
  auto visit = [&](Graphic* g, const Rect* clip) {
    // Counts misses too, so depth is the place in the walk: the third graphic gets 3 even when it
    // is the only hit.
    ++depth;
    if (!g->raycastTarget() || (clip && !clip->Contains(point)) || !g->Raycast(point)) return;
    RaycastResult r;
    r.gameObject = g->sceneObject();
    r.graphic = g;
    r.sortOrder = c->sortOrder();
    r.depth = depth;
    r.screenPosition = point;
    results.push_back(r);
  };
  WalkGraphics(sceneObject(), nullptr, visit);
  // Only this call's hits are reversed; results already in the list keep their order.
  std::reverse(results.begin() + std::ptrdiff_t(first), results.end());
}

}  // namespace rubble
