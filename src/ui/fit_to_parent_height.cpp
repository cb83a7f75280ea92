/*
 * Sets one uniform scale from the ratio of the parent's free height to the rectangle's own height.
 */
#include "ui/fit_to_parent_height.h"

#include <algorithm>

#include "platform/ui.h"

namespace rubble {

void FitToParentHeight::Fit() {
  auto* rect = sceneObject()->GetComponent<RectTransform>();
  RectTransform* parent = rect ? rect->parentRectTransform() : nullptr;
  if (!parent) return;
  float height = rect->rectSize().y;
  float room = parent->rectSize().y - _bottomMargin - _topMargin;
  // Room 300 for height 400 gives 0.75; negative room gives 0.
  float scale = height > 0 ? std::clamp(room / height, 0.0f, 1.0f) : 1.0f;
  if (transform()->localScale().x != scale) transform()->SetLocalScale({scale, scale, 1});
}

}  // namespace rubble
