#include "weapons/planes/bomber_plane_a10.h"

#include <algorithm>

#include "input/input_process.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/time.h"
#include "presentation/audio_controller.h"
#include "weapons/planes/flight_lane.h"

namespace rubble {
namespace {
// The attitude of the legs: level, heading towards -x.
const Quaternion kLevel = Quaternion::Euler(0, -90, 0);
// How much of a leg (in pass units) the model takes to tip into or out of the dive.
constexpr float kTurnIn = 0.3f;
}  // namespace

void BomberPlaneA10::Initialise() {
  _transition = 0;
  _shootWait = 0;
  _bulletsFired = 0;
  _passEnded = false;
  transform()->SetLocalScale(Vector3::One());
}

void BomberPlaneA10::_FireWeapon2D(InputProcess* inputProcess) {
  Camera* cam = inputProcess ? inputProcess->Camera() : nullptr;
  if (!cam) return;
  Vector3 p = cam->ScreenToWorldPoint(Vector3(Input::mousePosition()));
  Vector3 r = transform()->right();
  float t = 27 - (p.y - 14.2f);
  _startPos = {p.x + r.x * t, 35 + r.y * t, r.z * t + _laneZ};
  _playPlane = true;
  _aimY = p.y;
  BeginFlight(*cam, _exitX);
}

void BomberPlaneA10::_FireWeapon3D(InputProcess* inputProcess) {
  // A tap on the sky sends no plane: there is nothing to strafe.
  RaycastHit hit;
  Camera* cam = inputProcess ? inputProcess->Camera() : nullptr;
  if (!cam || !inputProcess->Raycast3D(hit)) {
    Recycle();
    return;
  }
  // The same run as a side-view tap on the street, laid over the tapped point.
  _startPos = hit.point + transform()->right() * 27 + Vector3(0, 35 - 14.2f, 0);
  _playPlane = false;
  transform()->SetLocalScale(Vector3::One() * _perspectiveScale);
  BeginFlight(*cam, hit.point.x);
}

void BomberPlaneA10::BeginFlight(const Camera& camera, float exitX) {
  float entryX = FlightLane::RightOfView(camera, _startPos, _offscreenMargin);
  Vector3 end = _startPos - transform()->right() * kPassLength;
  exitX = std::min(exitX, FlightLane::LeftOfView(camera, end, _offscreenMargin));
  float entryLeg = std::max(0.0f, (entryX - _startPos.x) / kPassLength);
  float exitLeg = std::max(0.0f, (end.x - exitX) / kPassLength);
  if (Transform* model = _planeObject.Get()) model->SetRotation(Quaternion::Euler(35, -90, 24.5f));
  _passRotation = _planeObject ? _planeObject->rotation() : Quaternion::Identity();
  _transition = -entryLeg;
  _exitLeg = exitLeg;
  PlaceModel();
  if (AudioController* audio = AudioController::Controller.Get()) audio->PlaySound(_sound);
}

void BomberPlaneA10::PlaceModel() {
  Vector3 r = transform()->right();
  transform()->SetPosition(_startPos - r * (kPassLength * _transition));
  Transform* model = _planeObject.Get();
  if (!model) return;
  float along = std::clamp(_transition, 0.0f, 1.0f);
  model->SetPosition(transform()->position() + Vector3(0, -10 * _curve.Evaluate(along), 0));
  // The legs: level flight, tipping into the dive just before the pass and
  // pulling out of the roll just after it.
  if (_transition < 0) {
    float u = Mathf::SmoothStep(0, 1, (_transition + kTurnIn) / kTurnIn);
    model->SetRotation(Quaternion::Slerp(kLevel, _passRotation, u));
  } else if (_transition > 1) {
    float u = Mathf::SmoothStep(0, 1, (_transition - 1) / kTurnIn);
    model->SetRotation(Quaternion::Slerp(_leaveRotation, kLevel, u));
  }
}

void BomberPlaneA10::Update() {
  float dt = Time::deltaTime();
  bool wasInPass = _transition <= 1;
  float outside = std::max(-_transition, _transition - 1);  // pass units beyond the pass
  float rate = 1 + (_legFactor - 1) * Mathf::SmoothStep(0, 1, outside / 0.5f);
  _transition += rate * dt / kPassSeconds;
  if (wasInPass && _transition > 1 && !_passEnded) {
    _passEnded = true;
    if (Transform* model = _planeObject.Get()) _leaveRotation = model->rotation();
  }
  PlaceModel();
  Transform* model = _planeObject.Get();
  if (model && _transition > 0.4f && _transition < 0.8f) model->Rotate({0, 0, dt * 85});
  if (_transition > 0.3f && _transition < 0.55f) {
    _shootWait -= dt;
    if (_shootWait <= 0) {
      FireBullet();
      _shootWait = 0.01f;
    }
  }
  if (_transition >= 1 + _exitLeg) Recycle();
}

void BomberPlaneA10::FireBullet() {
  Transform* model = _planeObject.Get();
  if (!model || !_bullet) return;
  if (_bulletsFired++ == 0)
    if (AudioController* audio = AudioController::Controller.Get()) audio->PlaySound(_gunSound);
  Vector3 at = model->position() + Random::insideUnitSphere() / 10;
  SceneObject* bullet = Instantiate(*_bullet, at, model->rotation());
  auto* rb = bullet->GetComponent<Rigidbody>();
  if (!rb) return;
  Vector3 v = (bullet->transform()->forward() + Random::insideUnitSphere() / 50) * 50;
  // Side view: close from the lane onto the city's plane by the aimed height.
  if (_playPlane && v.y < -1) v.z += FlightLane::DepthSpeedToPlayPlane(at.z, (_aimY - at.y) / v.y);
  rb->SetVelocity(v);
}

}  // namespace rubble
