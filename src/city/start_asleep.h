#pragma once
#include "platform/scene.h"

namespace rubble {

// Puts the object's rigid body to sleep before the first frame, so a stack of
// storeys stands still until something knocks it or takes its support away.
class StartAsleep : public Behaviour {
 public:
  void Start() override;
};

}  // namespace rubble
