// One physics step: wheels, Bullet, writing poses back and sleeping; the
// contacts and their callbacks are in world_contacts.cpp.
#include <algorithm>
#include <cmath>

#include "platform/application/worker_pool.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/wheel_collider.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"

namespace rubble::physics_detail {
namespace {

bool Finite(const btVector3& v) {
  return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

bool Finite(const btQuaternion& q) {
  return std::isfinite(q.x()) && std::isfinite(q.y()) && std::isfinite(q.z()) &&
         std::isfinite(q.w());
}

}  // namespace

void World::Step(float dt) {
  Sync();
  RemoveRetired();  // nothing that left may reach the step
  ++_stepIndex;
  RunWheels(dt);
  for (BodyState* b : _awake) {
    b->preVel = b->body->getLinearVelocity();
    b->preAngVel = b->body->getAngularVelocity();
  }
  // One Bullet step of exactly dt: the engine's accumulator is the only clock.
  _world->stepSimulation(dt, 0, dt);
  WriteBack(dt);
  for (size_t i = 0; i < _joints.size();) {
    JointState* js = _joints[i].get();
    if (!js->constraint->isEnabled()) {
      Joint* owner = js->owner;
      RemoveJoint(js);
      if (owner) Destroy(owner);
      continue;
    }
    ++i;
  }
  CollectContacts();
  _locked = true;
  DeliverEvents();
  _locked = false;
  Sync();
}

void World::RunWheels(float dt) {
  CastWheelRays();
  // ...then the tyres push, one wheel after another.
  for (size_t i = 0; i < _wheels.size(); ++i)
    if (_wheelRays[i].hit) PushTyre(*_wheels[i], _wheelRays[i], dt);
}

void World::CastWheelRays() {
  // First every running wheel's ray down, cast side by side on the workers
  // (one after another where a triangle mesh may be in the way)...
  _wheelRays.resize(_wheels.size());
  bool shared = true;
  for (size_t i = 0; i < _wheels.size(); ++i) {
    ColliderState* ws = _wheels[i];
    WheelRay& ray = _wheelRays[i];
    ray.cast = ray.hit = false;
    BodyState* b = ws->body;
    auto* w = static_cast<WheelCollider*>(ws->owner);
    if (!b || !b->inWorld || !w->IsActiveAndEnabled()) {
      w->_grounded = false;
      continue;
    }
    // A running motor wakes a parked car; a parked one keeps its last ground.
    if (b->sleeping && w->motorTorque != 0) Wake(*b);
    if (b->sleeping) continue;
    w->_grounded = false;
    w->_hit = WheelHit{};
    Transform* t = w->transform();
    ray.cast = true;
    ray.origin = t->TransformPoint(w->center());
    ray.down = -t->up();
    ray.length = w->suspensionDistance + w->radius();
    ray.mask = LayerMask(b->collidesWith & ws->collidesWith);
    shared = shared && (ray.mask.value & _mainThreadRayLayers) == 0;
  }
  auto cast = [this, shared](size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) {
      WheelRay& ray = _wheelRays[i];
      if (!ray.cast) continue;
      const Actor* car = _wheels[i]->body;
      if (shared) {
        ray.hit = WorkerRay(ray.origin, ray.down, ray.length, ray.mask,
                            QueryTriggerInteraction::Ignore, ray.ground, car, true);
      } else if (RayHits(ray.origin, ray.down, ray.length, ray.mask,
                         QueryTriggerInteraction::Ignore, false, car) > 0) {
        ray.hit = true;
        ray.ground = _hits[0];
      }
    }
  };
  if (!shared) {
    cast(0, _wheels.size());
    return;
  }
  const bool wasOpen = _workerRaysOpen;
  _workerRaysOpen = true;
  WorkerPool::Shared().ParallelFor(_wheels.size(), 8, cast);
  _workerRaysOpen = wasOpen;
}

void World::PushTyre(ColliderState& ws, const WheelRay& ray, float dt) {
  BodyState* b = ws.body;
  auto* w = static_cast<WheelCollider*>(ws.owner);
  const RaycastHit& hit = ray.ground;
  if (b->owner->isKinematic()) {
    w->_grounded = true;
    w->_hit.point = hit.point;
    w->_hit.normal = hit.normal;
    w->_hit.collider = hit.collider;
    return;
  }
  btRigidBody* body = b->body.get();
  btVector3 up = ToBt(-ray.down);
  btVector3 at = ToBt(hit.point);
  btVector3 rel = at - body->getCenterOfMassPosition();
  btVector3 v = body->getVelocityInLocalPoint(rel);
  // Tyre forces act at the centre of mass's height: no roll or pitch from
  // them, which would otherwise rock the car from side to side.
  btVector3 level = rel - up * rel.dot(up);
  btVector3 vLevel = body->getVelocityInLocalPoint(level);
  float compression = std::clamp(ray.length - hit.distance, 0.0f, w->suspensionDistance);
  float compressionSpeed = static_cast<float>(-v.dot(up));
  float load = std::max(0.0f, w->spring * compression + w->damper * compressionSpeed);
  btVector3 normal = ToBt(hit.normal);
  btVector3 forward = ToBt(w->transform()->forward());
  forward = (forward - normal * forward.dot(normal));
  if (forward.length2() < 1e-8f) return;
  forward.normalize();
  btVector3 side = normal.cross(forward);
  // Drive and brake along the wheel, grip across it, both within friction.
  float mass = body->getInvMass() > 0 ? 1.0f / body->getInvMass() : 0.0f;
  float share = mass / static_cast<float>(b->wheels.size());
  float drive = w->radius() > 0 ? w->motorTorque / w->radius() : 0;
  float forwardSpeed = static_cast<float>(vLevel.dot(forward));
  if (w->brakeTorque > 0 && w->radius() > 0) {
    float brake = std::min(w->brakeTorque / w->radius(), std::fabs(forwardSpeed) * share / dt);
    drive -= forwardSpeed > 0 ? brake : -brake;
  }
  float maxForward = w->forwardFriction * load;
  drive = std::clamp(drive, -maxForward, maxForward);
  float sideSpeed = static_cast<float>(vLevel.dot(side));
  // Half of the sideways slip is taken out per step: firm, and no overshoot.
  float grip = std::clamp(-0.5f * sideSpeed * share / dt, -w->sidewaysFriction * load,
                          w->sidewaysFriction * load);
  body->applyForce(up * load, ToBt(ray.origin) - body->getCenterOfMassPosition());
  body->applyForce(forward * drive + side * grip, level);
  w->_grounded = true;
  w->_hit.point = hit.point;
  w->_hit.normal = hit.normal;
  w->_hit.forwardDir = FromBt(forward);
  w->_hit.sidewaysDir = FromBt(side);
  w->_hit.force = load;
  w->_hit.collider = hit.collider;
}

void World::ReadPose(BodyState& b, uint32_t step, bool place) {
  PoseRead& r = b.pose;
  r.step = step;
  r.placed = false;
  btRigidBody* body = b.body.get();
  const btTransform& pose = body->getWorldTransform();
  const btVector3 v = body->getLinearVelocity();
  btVector3 w = body->getAngularVelocity();
  r.finite = Finite(pose.getOrigin()) && Finite(pose.getRotation()) && Finite(v) && Finite(w);
  if (!r.finite) return;
  const float maxW = b.owner->_maxAngularVelocity;
  r.capped = w.length2() > maxW * maxW;
  if (r.capped) {
    w *= maxW / w.length();
    r.spin = w;
  }
  const float linear = settings.sleepLinearSpeed, angular = settings.sleepAngularSpeed;
  r.slow = v.length2() < linear * linear && w.length2() < angular * angular;
  const btTransform object = b.ObjectPose();
  r.position = FromBt(object.getOrigin());
  r.rotation = FromBt(object.getRotation());
  r.transform = b.owner->transform();
  // Standalone triggers are placed after their body, on the main thread.
  if (place && b.triggers.empty() && r.transform->PoseFromPhysicsStaysHere()) {
    r.transform->SetPoseFromPhysics(r.position, r.rotation);
    r.placed = true;
  }
}

void World::WriteBack(float dt) {
  _writingBack = true;
  // Bullet's results are read on the workers: nothing writes the bodies
  // until they are placed, and each read touches only its own body. A
  // transform that the pose write reaches alone is placed there too; the
  // others (whose children or observers may reach anything) and sending calm
  // bodies to sleep follow on this thread, in the awake list's order.
  const uint32_t step = _stepIndex;
  WorkerPool::Shared().ParallelFor(_awake.size(), 64, [&](size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) ReadPose(*_awake[i], step, true);
  });
  _placedAsRead = 0;
  for (size_t i = 0; i < _awake.size();) {
    BodyState* b = _awake[i];
    // One woken in this pass (by the joints of a body frozen above) was not
    // read with the others; one met again (sent to sleep, then woken) is read again.
    if (b->pose.step != step) ReadPose(*b, step, false);
    PoseRead& r = b->pose;
    r.step = 0;
    if (!r.finite) {
      Freeze(*b);  // leaves _awake: the same index now holds another body
      continue;
    }
    if (r.capped) b->body->setAngularVelocity(r.spin);
    if (r.placed)
      ++_placedAsRead;
    else
      r.transform->SetPoseFromPhysics(r.position, r.rotation);
    for (ColliderState* t : b->triggers)
      if (t->standalone) PlaceStandalone(*t);
    b->calm = r.slow ? b->calm + dt : 0;
    if (b->calm >= settings.timeToSleep) {
      PutToSleep(*b);  // leaves _awake too
      continue;
    }
    ++i;
  }
  for (BodyState* b : _kinematic) {
    if (!b->movedByTarget) continue;
    b->movedByTarget = false;
    btTransform object = b->ObjectPose();
    Transform* moved = b->owner->transform();
    moved->SetPoseFromPhysics(FromBt(object.getOrigin()), FromBt(object.getRotation()));
    for (ColliderState* t : b->triggers)
      if (t->standalone) PlaceStandalone(*t);
  }
  _writingBack = false;
}

}  // namespace rubble::physics_detail
