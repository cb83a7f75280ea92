#pragma once
#include "platform/scene.h"

namespace rubble {

// Puts the object's rigid body to sleep before the first frame, so a stack of
// storeys stands still until something knocks it or takes its support away.
// The pre-broken twins switch themselves off in the same start pass, and
// taking their pieces out of the world wakes whatever they touched, the
// block among them; so the body is put to sleep once more after the first
// physics step, and the behaviour then switches itself off.
class StartAsleep : public Behaviour {
 public:
  void Start() override;
  void FixedUpdate() override;

 private:
  int _steps = 0;
};

}  // namespace rubble
