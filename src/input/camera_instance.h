#pragma once
#include "platform/scene.h"

namespace rubble {

class Camera;

// Registers the scene's main camera for the camera shake.
class CameraInstance : public Behaviour {
 public:
  void Awake() override;
  static Camera* Instance() { return _mainCamera.Get(); }

 private:
  static Ref<Camera> _mainCamera;
};

// Marks the start point of the bombs; the input handler moves it on drags.
class ProjectileDropPosition : public Behaviour {
 public:
  void Awake() override { _instance = this; }
  static ProjectileDropPosition* Instance() { return _instance.Get(); }

 private:
  static Ref<ProjectileDropPosition> _instance;
};

}  // namespace rubble
