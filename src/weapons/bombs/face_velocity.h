#pragma once
#include "platform/scene.h"

namespace rubble {

class Rigidbody;

// Turns a projectile's model to look along its flight, nose first.
class FaceVelocity : public Behaviour {
 public:
  Ref<Rigidbody> _body;
  void LateUpdate() override;
};

}  // namespace rubble
