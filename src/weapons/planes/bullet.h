#pragma once
#include "platform/scene.h"

namespace rubble {

class GfxEffect;

// A plain physical projectile: it pushes what it strikes and is gone on its
// first contact, leaving a puff where it hit.
class Bullet : public Behaviour {
 public:
  Ref<GfxEffect> _hitPsPrefab;
  void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace rubble
