/*
 * Runs an earthquake as a routine that pushes nearby bodies and shakes the camera each frame until
 * its time is up. FireWeapon settles the strengths, StartQuake places the dust and starts the
 * routine, and EndQuake undoes the shake. Overlapping quakes share a static count and one camera
 * rest position. EndQuake is reached either from the routine's end or from OnDisable, and _quaking
 * makes sure it acts once per quake.
 */
#include "weapons/earthquake/earth_quake.h"

#include "game/game.h"
#include "input/input_process.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/render.h"
#include "presentation/audio_controller.h"

namespace rubble {

int EarthQuake::_runningQuakes = 0;
Vector3 EarthQuake::_cameraRest;
Ref<Transform> EarthQuake::_restCamera;
const bool EarthQuake::kStatics = Statics::Register(StaticLifetime::Scene, [] {
  EarthQuake::_runningQuakes = 0;
  // _cameraRest needs no reset: with the count at 0, the next quake stores it anew.
  EarthQuake::_restCamera = nullptr;
});

void EarthQuake::FireWeapon(InputProcess* inputProcess) {
  // Set before the base call, because the routine started from there takes its first power from
  // these. A saved record overrides the weapon's own values.
  StartEarthquakePower = _startEarthQuakePower;
  EndEarthquakePower = _endEarthQuakePower;
  if (const auto& s = Game::WeaponSettings().EarthquakeSettings) {
    StartEarthquakePower = s->StartForce;
    EndEarthquakePower = s->EndForce;
  }
  FireWeaponBase::FireWeapon(inputProcess);
}

void EarthQuake::_FireWeapon2D(InputProcess* inputProcess) {
  StartQuake(inputProcess);
}

void EarthQuake::_FireWeapon3D(InputProcess* inputProcess) {
  StartQuake(inputProcess);
}

void EarthQuake::StartQuake(InputProcess* inputProcess) {
  _inputProcess = inputProcess;
  PlaceDust();
  StartRoutine(Quake());
  if (AudioController* audio = AudioController::Controller.Get()) audio->PlaySound(_sound);
}

void EarthQuake::PlaceDust() {
  ParticleSystem* dust = _dust.Get();
  if (!dust) return;
  RaycastHit hit;
  Vector3 above = transform()->position() + Vector3(0, 200, 0);
  // The ray starts 200 above the weapon and reaches 200 below it. If it meets no ground, the dust
  // plays where it already is.
  if (Physics::Raycast(above, Vector3::Down(), hit, 400, LayerMask::Of({Layers::Ground}),
                       QueryTriggerInteraction::Ignore))
    dust->transform()->SetPosition(hit.point);
  dust->Clear();
  dust->Play();
}

Routine EarthQuake::Quake() {
  // Searched once at the start, so bodies that enter the sphere later are not pushed.
  std::vector<Collider*> found =
      Physics::OverlapSphere(transform()->position(), _effectDistance, _effectMask);
  _overlappedColliders.assign(found.begin(), found.end());
  const double endTime = Time::time() + _earthQuakeTime;
  float power = StartEarthquakePower;
  float amplitude = _cameraStartShakePower;
  InputProcess* input = _inputProcess.Get();
  Camera* cam = input ? input->Camera() : nullptr;
  Ref<Transform> camera = cam ? cam->transform() : nullptr;
  // A quake that starts while another runs shares its rest position, so the
  // camera returns to where it stood before the first one began.
  if (_runningQuakes == 0 || !_restCamera || _restCamera.Get() != camera.Get()) {
    _restCamera = camera;
    if (Transform* t = camera.Get()) _cameraRest = t->position();
  }
  ++_runningQuakes;
  _quaking = true;
  while (Time::time() < endTime) {
    for (auto& ref : _overlappedColliders) {
      Collider* c = ref.Get();
      // Blocks may be destroyed during the quake; their references then read as null.
      if (!c) continue;
      if (Rigidbody* body = FindBody(c)) {
        Vector3 r = Random::insideUnitSphere();
        body->AddForce({r.x * power, 0, r.z * power}, ForceMode::Force);
      }
    }
    if (Transform* t = camera.Get())
      t->SetPosition(_cameraRest + Random::insideUnitSphere() * amplitude);
    float dt = Time::deltaTime();
    // Both values close in on their end strength by a fraction dt per frame: the default amplitude
    // goes from 0.5 to about 1.45 after one second and 1.99 after five.
    amplitude = Mathf::Lerp(amplitude, _cameraEndShakePower, dt);
    power = Mathf::Lerp(power, EndEarthquakePower, dt);
    co_yield NextFrame{};
  }
  // Comes before Recycle, so that OnDisable then finds _quaking lowered and does not end the quake
  // again.
  EndQuake(camera.Get());
  Recycle();
}

void EarthQuake::EndQuake(Transform* cameraTransform) {
  if (!_quaking) return;
  _quaking = false;
  // If another quake is still running, its next frame shakes the camera around this same position
  // again.
  if (cameraTransform && cameraTransform == _restCamera.Get())
    cameraTransform->SetPosition(_cameraRest);
  if (_runningQuakes > 0) --_runningQuakes;
  _overlappedColliders.clear();
  if (ParticleSystem* dust = _dust.Get()) dust->Stop();
}

void EarthQuake::OnDisable() {
  // Taken off mid-quake: the routine ends with the object, so the camera is
  // put back here.
  if (_quaking) EndQuake(_restCamera.Get());
}

}  // namespace rubble
