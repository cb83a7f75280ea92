#pragma once
#include "platform/scene.h"

namespace rubble {

// A solid object that removes whatever touches it.
class DestroyOnContact : public Behaviour {
 public:
  void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace rubble
