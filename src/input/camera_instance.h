#pragma once
#include "platform/scene.h"

namespace rubble {

class Camera;

// Registers the scene's main camera for the camera shake. The input folder
// owns the static `Instance`; the presentation folder above reads it.
class CameraInstance : public Behaviour {
 public:
  void Awake() override;
  static Camera* Instance() { return _mainCamera.Get(); }

 private:
  static Ref<Camera> _mainCamera;
};

}  // namespace rubble
