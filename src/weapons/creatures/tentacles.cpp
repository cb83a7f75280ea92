/*
 * Lowers an object from high above the tapped point, holds it there and draws it back up.
 * FireWeapon records the start and the hanging position and raises _fired, without which Update
 * does nothing. Update then runs in two phases, split by whether _wait has run out, and recycles
 * the object near its start.
 */
#include "weapons/creatures/tentacles.h"

#include "input/input_process.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/time.h"
#include "presentation/audio_controller.h"
#include "presentation/shake_manager.h"

namespace rubble {
namespace {
constexpr float kStartHeight = 47;     // above the top of every view
constexpr float kReachHeight = 31;     // where they hang while they lash
// Applied once per Update whatever the frame time: 60 frames a second make 30 degrees a second.
constexpr float kTurnPerFrame = 0.5f;  // degrees
}  // namespace

void Tentacles::Initialise() {
  _wait = 2.5f;
  _transition = 0;
  _fired = false;
}

void Tentacles::FireWeapon(InputProcess* inputProcess) {
  FireWeaponBase::FireWeapon(inputProcess);
  if (!sceneObject()->activeSelf()) return;  // nothing was tapped
  // Read only after the base call, which has just moved the object to its start.
  _startPos = transform()->position();
  _targetPos = {_startPos.x, kReachHeight, _startPos.z};
  _fired = true;
  if (AudioController* audio = AudioController::Controller.Get()) audio->PlaySound(_sound);
}

void Tentacles::_FireWeapon2D(InputProcess* inputProcess) {
  Camera* cam = inputProcess ? inputProcess->Camera() : nullptr;
  if (!cam) return;
  float x = cam->ScreenToWorldPoint(Vector3(Input::mousePosition())).x;
  transform()->SetPosition({x, kStartHeight, 0});
}

// A tap on the sky of the 3D city sends nothing.
void Tentacles::_FireWeapon3D(InputProcess* inputProcess) {
  RaycastHit hit;
  if (!inputProcess || !inputProcess->Raycast3D(hit)) {
    Recycle();
    return;
  }
  transform()->SetPosition({hit.point.x, kStartHeight, hit.point.z});
}

void Tentacles::Update() {
  if (!_fired) return;
  const float f = Time::deltaTime();
  transform()->Rotate({0, kTurnPerFrame, 0});
  Vector3 p = transform()->position();
  if (_wait > 0) {
    ShakeManager::_shakeIntensity += f / 1.95f;
    // Half the remaining gap per second: the 16 units from 47 to 31 shrink to 0.5 in about 7 s.
    // Only then does _wait begin to count its 2.5 s.
    if (Vector3::Distance(p, _targetPos) > 0.5f)
      transform()->SetPosition(Vector3::Lerp(p, _targetPos, Mathf::Clamp01(f * 0.5f)));
    else
      _wait -= f;
    return;
  }
  ShakeManager::_shakeIntensity += f / 2.5f;
  // The share of the gap closed per frame grows with time: after 2 s _transition is 1, and the
  // pull is twice as strong as after 1 s.
  _transition += f * 0.5f;
  p = Vector3::Slerp(p, _startPos, f * _transition);
  transform()->SetPosition(p);
  if (Vector3::Distance(p, _startPos) < 0.5f) Recycle();
}

}  // namespace rubble
