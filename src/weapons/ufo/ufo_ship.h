#pragma once
#include <vector>

#include "platform/particles.h"
#include "platform/scene.h"
#include "weapons/lightning/strike_target.h"

namespace rubble {

class UFO;

// The saucer's body (on the UFO-ship layer, with a kinematic body): any
// contact, particle hit or lightning strike on it brings its UFO down.
class UFOShip : public Behaviour, public StrikeTarget {
 public:
  Ref<UFO> _ufo;
  std::vector<ParticleCollisionEvent> _collisionEvents;

  void Awake() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnParticleCollision(SceneObject* other) override;
  void Blasted(const Vector3& pos) override;
};

}  // namespace rubble
