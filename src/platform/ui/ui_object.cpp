/*
 * Assembles the basic interface objects. CreateCanvas builds on CreateUiObject, passing no parent
 * so that the canvas sits at the top of the scene, and then adds the canvas components.
 */
#include "platform/ui/ui_object.h"

#include "platform/ui/canvas.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/rect_transform.h"

namespace rubble {

SceneObject* CreateUiObject(std::string name, Transform* parent) {
  SceneObject* o = SceneObject::Create(std::move(name), parent);
  o->AddComponent<RectTransform>();
  return o;
}

Canvas* CreateCanvas(std::string name, int sortOrder) {
  SceneObject* o = CreateUiObject(std::move(name));
  auto* canvas = o->AddComponent<Canvas>();
  canvas->SetSortOrder(sortOrder);
  o->AddComponent<GraphicRaycaster>();
  return canvas;
}

}  // namespace rubble
