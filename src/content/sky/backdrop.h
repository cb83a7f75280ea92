#pragma once
#include <memory>
#include <vector>

#include "platform/scene.h"

namespace rubble {

class Camera;
class Material;
class SkyChanger;
class Texture2D;

// The sky behind the city: a gradient quad that rides with the camera (the
// SkyChanger on it colours it, the SkyAmbience beside it keeps the ambient
// light and the fog with it), fair-weather clouds (none where there is no
// air), and the background picture (a distant silhouette) whose texture
// the menu swaps.
struct Backdrop {
  SkyChanger* sky = nullptr;
  SceneObject* clouds = nullptr;
  std::shared_ptr<Material> backgroundMaterial;
  std::vector<std::shared_ptr<Texture2D>> backgrounds;
  std::vector<const char*> backgroundNames;
};

Backdrop BuildBackdrop(Camera* camera, bool airless);

}  // namespace rubble
