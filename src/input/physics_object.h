#pragma once
#include <vector>

#include "platform/scene.h"

namespace rubble {

class Collider;
class Rigidbody;

// A prop the player puts into the city (a crate, a barrel, a wrecking ball).
// A contact faster than `_destructionForceRequired` breaks it: a plain copy
// of its destroy effect appears where it was (the effect plays its own sound
// and removes itself), a prop with an explosion force pushes the bodies
// around the contact point, and the prop is gone. A picked prop is a
// trigger, so it never breaks while the player holds it.
class PhysicsObject : public Behaviour {
 public:
  float _destructionForceRequired = 20;
  const Template* _destroyEffect = nullptr;
  float _explosionForce = 0;
  float _blastRadius = 5;
  LayerMask _blastHitLayerMask;
  Ref<Rigidbody> _rb;
  Ref<Collider> _collider;

  void Awake() override;
  void OnEnable() override { ++_live; }
  void OnDisable() override { --_live; }
  void OnCollisionEnter(const Collision& collision) override;
  // Pushes every body found within `_blastRadius` of `at` on `_blastHitLayerMask`.
  void Explode(const Vector3& at);

  Rigidbody* Body() const { return _rb.Get(); }
  Collider* Shape() const { return _collider.Get(); }

  // Props in the world now, and props broken since the run began (stats).
  static int _live, _broken;

 private:
  std::vector<Collider*> _found = std::vector<Collider*>(128);
};

}  // namespace rubble
