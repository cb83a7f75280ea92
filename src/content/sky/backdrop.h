#pragma once
#include <memory>
#include <vector>

#include "platform/scene.h"

namespace rubble {

class Material;
class SkyChanger;
class Texture2D;

// The sky behind the city: a gradient quad that rides with the camera (the
// SkyChanger on it colours it), soft clouds, and the background picture (a
// distant silhouette) whose texture the menu swaps.
struct Backdrop {
  SkyChanger* sky = nullptr;
  SceneObject* clouds = nullptr;
  std::shared_ptr<Material> backgroundMaterial;
  std::vector<std::shared_ptr<Texture2D>> backgrounds;
  std::vector<const char*> backgroundNames;
};

Backdrop BuildBackdrop(Transform* camera, bool perspective);

}  // namespace rubble
