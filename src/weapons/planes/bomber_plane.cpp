/*
 * Flies a plane from high x to low x and drops bombs around the target. The two firing steps set
 * target, start, exit and _playPlane, then Launch moves start and exit out of view and refills the
 * bombs. FixedUpdate moves the plane, switches _dropBombs on near the target and recycles the
 * plane beyond _leaveAt. DropBomb keeps its own timer and takes the bombs from the pool.
 */
#include "weapons/planes/bomber_plane.h"

#include <algorithm>
#include <cmath>

#include "input/input_process.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/time.h"
#include "pool/pool_manager.h"
#include "presentation/audio_controller.h"
#include "weapons/planes/flight_lane.h"

namespace rubble {

void BomberPlane::Awake() {
  _propellorLength = static_cast<int>(_propellors.size());
}

void BomberPlane::Initialise() {
  _dropBombs = false;
  // A plane reused from the pool may still have the scale of a 3D flight.
  transform()->SetLocalScale(Vector3::One());
}

void BomberPlane::_FireWeapon2D(InputProcess* inputProcess) {
  Camera* cam = inputProcess ? inputProcess->Camera() : nullptr;
  if (cam) {
    Vector3 p = cam->ScreenToWorldPoint(Vector3(Input::mousePosition()));
    _targetPos = {p.x, p.y, 0};
  }
  transform()->SetPosition(_spawnPos);
  _leaveAt = _exitX;
  _playPlane = true;
  Launch(cam);
}

void BomberPlane::_FireWeapon3D(InputProcess* inputProcess) {
  // A tap on the sky sends no plane: there is nothing to bomb.
  RaycastHit hit;
  if (!inputProcess || !inputProcess->Raycast3D(hit)) {
    Recycle();
    return;
  }
  _targetPos = hit.point;
  transform()->SetPosition(hit.point + Vector3(0, _height3D, 0));
  transform()->SetLocalScale(Vector3::One() * _perspectiveScale);
  // Start and exit both begin at the target's x; Launch moves them apart to the edges of the view.
  _leaveAt = hit.point.x;
  _playPlane = false;
  Launch(inputProcess->Camera());
}

void BomberPlane::Launch(const Camera* camera) {
  // In and out just beyond the edges of the view (at least as far as the
  // authored entry and exit), so it crosses the whole city in sight.
  if (camera) {
    Vector3 at = transform()->position();
    // Only ever moves the start outwards: from 45 with the edge at 60 it becomes 60, with the edge
    // at 30 it stays 45.
    at.x = std::max(at.x, FlightLane::RightOfView(*camera, at, _offscreenMargin));
    _leaveAt = std::min(_leaveAt, FlightLane::LeftOfView(*camera, at, _offscreenMargin));
    transform()->SetPosition(at);
  }
  transform()->SetRotation(Quaternion::Euler(0, -90, 0));
  // The bank goes on the model alone, so it does not affect the plane's heading.
  if (Transform* model = _model.Get())
    model->SetLocalRotation(Quaternion::Euler(0, 0, _playPlane ? _sideViewBank : 0));
  if (AudioController* audio = AudioController::Controller.Get()) audio->PlaySound(_sound);
  _currentBombAmount = _bombAmount;
  _currentBombCounter = _bombCounter;
}

void BomberPlane::FixedUpdate() {
  float dt = Time::fixedDeltaTime();
  float speed = _speed;
  if (!_playPlane && _cruiseRange > 0) {
    // Measured in cruise ranges. Up to 1 the speed is plain, from 2 on it is multiplied by the
    // full factor, and between them it blends: at 1.5 a factor of 3 gives double speed.
    float far = std::fabs(transform()->position().x - _targetPos.x) / _cruiseRange;
    speed *= 1 + (_cruiseFactor - 1) * Mathf::SmoothStep(0, 1, far - 1);
  }
  transform()->Translate(transform()->forward() * (dt * speed));
  float roll = 5 * std::sin(2 * static_cast<float>(Time::time()));
  // Rebuilt from the clock in each step, so the roll swings within 5 degrees and does not build
  // up.
  transform()->SetRotation(Quaternion::Euler(0, -90, roll));
  for (int i = 0; i < _propellorLength; ++i)
    if (Transform* p = _propellors[static_cast<size_t>(i)].Get()) p->Rotate({0, 0, 200});
  // Switches on less than 15 units short of the target, so for a target at x 0 once the plane is
  // below 15. It then stays on until Initialise, and the bomb timer starts in the next step.
  if (_dropBombs)
    DropBomb();
  else if (transform()->position().x - 15 < _targetPos.x)
    _dropBombs = true;
  if (transform()->position().x < _leaveAt) Recycle();
}

void BomberPlane::DropBomb() {
  _currentBombCounter -= Time::fixedDeltaTime();
  // The first bomb waits _bombCounter seconds, later ones 0.3.
  if (_currentBombCounter > 0 || _currentBombAmount <= 0) return;
  Recyclable* bombTemplate = _bomb.Get();
  PoolManager* pool = PoolManager::Instance();
  if (!bombTemplate || !pool) return;
  Vector3 at = transform()->position() - Vector3(0, _bayDrop, 0);
  Transform* shape = bombTemplate->transform();
  Recyclable* bomb = pool->NewObject(bombTemplate, at, shape->rotation());
  // Counted before the null check, so a failed request also uses up a bomb and its wait.
  --_currentBombAmount;
  _currentBombCounter = 0.3f;
  if (!bomb) return;
  bomb->transform()->SetLocalScale(transform()->localScale());  // as large as the plane is drawn
  if (auto* rb = bomb->sceneObject()->GetComponent<Rigidbody>()) {
    rb->AddForce(shape->forward() * 200, ForceMode::Force);
    // Must be set before the drift below, which is worked out from this drag.
    rb->SetDrag(0.5f);
    if (_playPlane) {
      // Drift from the lane onto the city's plane by the time it is down.
      float drift = FlightLane::DriftToPlayPlane(at.z, at.y - _targetPos.y, -Physics::gravity().y,
                                                 rb->drag(), Time::fixedDeltaTime());
      // VelocityChange ignores mass, so the drift is added directly as a speed along z.
      rb->AddForce({0, 0, drift}, ForceMode::VelocityChange);
    }
  }
  if (AudioController* audio = AudioController::Controller.Get()) audio->PlaySound(_dropSound);
}

}  // namespace rubble
