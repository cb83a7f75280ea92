#pragma once
#include <string>

#include "platform/scene/scene_object.h"

namespace rubble {

class Canvas;

// A new scene object with a RectTransform, under `parent` (or at the top).
SceneObject* CreateUiObject(std::string name, Transform* parent = nullptr);
// A new root canvas object (Canvas, RectTransform and GraphicRaycaster).
Canvas* CreateCanvas(std::string name, int sortOrder = 0);

}  // namespace rubble
