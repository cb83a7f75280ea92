#pragma once
#include "platform/scene.h"

namespace rubble {

class Cable;

// A segment of a cable: a knock faster than 5 units per second breaks the cable.
class CableChild : public Behaviour {
 public:
  Ref<Cable> _cable;
  void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace rubble
