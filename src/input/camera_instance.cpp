#include "input/camera_instance.h"

#include "platform/render.h"

namespace rubble {

Ref<Camera> CameraInstance::_mainCamera;
Ref<ProjectileDropPosition> ProjectileDropPosition::_instance;

void CameraInstance::Awake() {
  _mainCamera = Camera::main();
}

}  // namespace rubble
