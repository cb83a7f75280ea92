/*
 * Takes the main camera once, on Awake, for Instance to return.
 */
#include "input/camera_instance.h"

#include "platform/render.h"

namespace rubble {

Ref<Camera> CameraInstance::_mainCamera;

void CameraInstance::Awake() {
  _mainCamera = Camera::main();
}

}  // namespace rubble
