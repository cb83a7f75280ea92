#include "presentation/shake_manager.h"

#include "input/camera_instance.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/time.h"

namespace rubble {

float ShakeManager::_shakeIntensity = 0;
Vector3 ShakeManager::_startPos;
static const bool kShakeReset =
    Statics::Register(StaticLifetime::Scene, [] { ShakeManager::_shakeIntensity = 0; });

void ShakeManager::Awake() {
  _shakeIntensity = 0;
  _startPos = transform()->position();
}

void ShakeManager::Update() {
  if (_shakeIntensity > 0) {
    ShakeCamera(0);
    _shakeIntensity -= 0.5f * Time::deltaTime();
  }
}

void ShakeManager::ShakeCamera(float multiplier) {
  if (_shakeIntensity > 0.55f) _shakeIntensity = 0.55f;
  Vector3 r = Random::insideUnitSphere();
  float a = _shakeIntensity + multiplier;
  Camera* cam = CameraInstance::Instance();
  if (!cam) return;
  Transform* t = cam->transform();
  t->SetPosition({_startPos.x + r.x * a, _startPos.y + r.y * a, t->position().z});
}

}  // namespace rubble
