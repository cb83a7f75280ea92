/*
 * Looks up the rectangle and canvas in the scene on each call instead of caching them; a graphic
 * without a RectTransform is never hit.
 */
#include "platform/ui/graphic.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace rubble {

RectTransform* Graphic::rectTransform() const {
  return sceneObject()->GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
  return sceneObject()->GetComponentInParent<Canvas>(true);
}

bool Graphic::Raycast(Vector2 screenPoint) const {
  RectTransform* rt = rectTransform();
  return rt && rt->ContainsScreenPoint(screenPoint);
}

}  // namespace rubble
