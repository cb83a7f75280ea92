#pragma once
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"

namespace rubble {

// Visits the active graphics under `object` in drawing order (parents
// before children, children in sibling order), with the screen rectangle
// that masks above them clip to (null when none does).
template <class F>
void WalkGraphics(SceneObject* object, const Rect* clip, F& visit) {
  if (!object->activeInHierarchy()) return;
  Rect masked;
  if (auto* mask = object->GetComponent<RectMask>(); mask && mask->IsActiveAndEnabled()) {
    if (auto* rt = object->GetComponent<RectTransform>()) {
      Rect r = rt->GetWorldRect();
      masked = clip ? Rect::Intersect(*clip, r) : r;
      clip = &masked;
    }
  }
  const auto& components = object->components();
  for (size_t i = 0; i < components.size(); ++i)
    if (auto* g = ComponentCast<Graphic>(components[i].get()); g && g->IsActiveAndEnabled())
      visit(g, clip);
  const auto& children = object->transform()->children();
  for (size_t i = 0; i < children.size(); ++i)
    WalkGraphics(children[i]->sceneObject(), clip, visit);
}

}  // namespace rubble
