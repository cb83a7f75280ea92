#pragma once
#include "pool/recyclable.h"

namespace rubble {

class Renderer;
class Rigidbody;

// A volcano's fireball: a pooled body that falls onto the city, breaking
// what it strikes by its plain weight, burns for eight seconds at full size
// and shrinks away over the next two.
class Fireball : public Recyclable {
 public:
  Ref<Renderer> _rend;
  Ref<Rigidbody> _rb;
  float _aliveTime = 8;
  float _originalAliveTime = 0;
  float _shrink = 1;
  // The speed it is thrown down with on each hand-out; 0 lets it drop.
  Vector3 _startVelocity;

  void Awake() override;
  void Initialise() override;
  void Update() override;
};

}  // namespace rubble
