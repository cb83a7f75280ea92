#pragma once
#include "platform/math/vector3.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace rubble {

class SceneObject;

// One particle hitting a collider during the last simulated frame, in world space.
struct ParticleCollisionEvent {
  Vector3 intersection;
  Vector3 normal;
  Vector3 velocity;  // the particle's velocity just before the hit
  Ref<Component> colliderComponent;
  Ref<SceneObject> otherObject;  // the collider's object
};

}  // namespace rubble
