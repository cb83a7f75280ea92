#pragma once
#include "platform/scene.h"

namespace rubble {

// Switches its object off before the first frame, after its behaviours woke.
class DisableOnStart : public Behaviour {
 public:
  void Start() override;
};

}  // namespace rubble
