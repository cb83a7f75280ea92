#include "presentation/shake_manager.h"

#include "input/camera_instance.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/time.h"

namespace rubble {

float ShakeManager::_shakeIntensity = 0;
Vector3 ShakeManager::_shakeOffset;
float ShakeManager::_playerShake = 1;
static const bool kPlayerShakeReset =
    Statics::Register(StaticLifetime::Run, [] { ShakeManager::_playerShake = 1; });
static const bool kShakeReset = Statics::Register(StaticLifetime::Scene, [] {
  ShakeManager::_shakeIntensity = 0;
  ShakeManager::_shakeOffset = Vector3::Zero();
});

void ShakeManager::Awake() {
  _shakeIntensity = 0;
  _shakeOffset = Vector3::Zero();
}

void ShakeManager::Update() {
  if (_shakeIntensity > 0) {
    ShakeCamera(0);
    _shakeIntensity -= 0.5f * Time::deltaTime();
  } else if (_shakeOffset != Vector3::Zero()) {
    // The shaking is over: the camera settles where it rests.
    if (Camera* cam = CameraInstance::Instance()) {
      Transform* t = cam->transform();
      t->SetPosition(t->position() - _shakeOffset);
    }
    _shakeOffset = Vector3::Zero();
  }
}

void ShakeManager::ShakeCamera(float multiplier) {
  if (_shakeIntensity > 0.55f) _shakeIntensity = 0.55f;
  Vector3 r = Random::insideUnitSphere();
  float a = (_shakeIntensity + multiplier) * _playerShake;
  Camera* cam = CameraInstance::Instance();
  if (!cam) return;
  // Around where the camera rests now (a drag or a zoom may have moved it):
  // this shake's offset replaces the last one.
  Transform* t = cam->transform();
  Vector3 rest = t->position() - _shakeOffset;
  _shakeOffset = {r.x * a, r.y * a, 0};
  t->SetPosition(rest + _shakeOffset);
}

}  // namespace rubble
