#pragma once
#include <vector>

#include "platform/math/vector2.h"
#include "platform/scene/component.h"
#include "platform/ui/event_data.h"

namespace rubble {

class Canvas;

// Finds the raycast-target graphics of its canvas (the one on its object)
// under a screen point. The event system asks every enabled raycaster; the
// game asks one directly to learn whether the pointer is over its interface.
class GraphicRaycaster final : public Component {
 public:
  // Appends every hit, topmost first.
  void Raycast(const PointerEventData& e, std::vector<RaycastResult>& results) const;
  void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const;
  Canvas* canvas() const;
};

}  // namespace rubble
