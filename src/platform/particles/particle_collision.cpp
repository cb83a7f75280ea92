#include "platform/particles/particle_system.h"
#include "platform/particles/particle_system_manager.h"
#include "platform/physics.h"
#include "platform/scene/scene_object.h"

namespace rubble {

// Collision against the physics world: one ray per particle along this
// frame's move (on a worker thread, through the workers' ray query). A hit
// puts the particle on the surface, reflects its velocity (the normal part
// scaled by `bounce`, all of it by 1 - `dampen`), takes `lifetimeLoss` of
// its lifetime and records the event.
bool ParticleSystem::Collide(Particle& p, const Vector3& from, bool onWorker,
                             std::vector<ParticleCollisionEvent>& events) {
  Vector3 a = ToWorldPoint(from), b = ToWorldPoint(p.position);
  Vector3 move = b - a;
  float length = move.Magnitude();
  if (length < 1e-6f) return false;
  RaycastHit hit;
  const Vector3 direction = move / length;
  const bool hits = onWorker
                        ? Physics::WorkerRaycast(a, direction, hit, length, collision.collidesWith,
                                                 QueryTriggerInteraction::Ignore)
                        : Physics::Raycast(a, direction, hit, length, collision.collidesWith,
                                           QueryTriggerInteraction::Ignore);
  if (!hits) return false;
  Vector3 v = ToWorldVector(p.velocity);
  if (events.size() < static_cast<size_t>(collision.maxCollisionEvents)) {
    ParticleCollisionEvent e;
    e.intersection = hit.point;
    e.normal = hit.normal;
    e.velocity = v;
    e.colliderComponent = hit.collider;
    e.otherObject = hit.collider ? hit.collider->sceneObject() : nullptr;
    events.push_back(e);
  }
  Vector3 normalPart = hit.normal * Vector3::Dot(v, hit.normal);
  Vector3 bounced = (v - normalPart - normalPart * collision.bounce) * (1.0f - collision.dampen);
  // Lift the particle off the surface so next frame's ray starts outside it.
  p.position = ToSimPoint(hit.point + hit.normal * 1e-3f);
  p.velocity = ToSimVector(bounced);
  p.age += collision.lifetimeLoss * p.lifetime;
  return p.age >= p.lifetime || bounced.Magnitude() < collision.minKillSpeed;
}

Vector3 ParticleSystemManager::WorldGravity() {
  return Physics::gravity();
}

}  // namespace rubble
