#pragma once
#include <vector>

#include "platform/scene.h"

namespace rubble {

class Rigidbody;

// Turns a car's wheel models about their axles (local x) as fast as the car
// rolls along its forward axis. The wheel colliders themselves stay still:
// their rays must keep pointing down.
class WheelSpin : public Behaviour {
 public:
  Ref<Rigidbody> _body;
  std::vector<Ref<Transform>> _tyres;
  float _radius = 0.3f;

  void Update() override;

 private:
  float _angle = 0;
};

}  // namespace rubble
