#pragma once
#include "platform/scene.h"

namespace rubble {

// Returns whatever pooled object touches it.
class RecycleIfTouched : public Behaviour {
 public:
  void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace rubble
