#pragma once
#include <vector>

#include "platform/animation/animator.h"
#include "platform/application/engine_system.h"
#include "platform/scene/ref.h"

namespace rubble {

// Advances every live Animator once per frame, after the behaviours' Update
// and the delayed calls, by the scaled frame time; those in the physics
// update mode instead once per physics step, after the step, by its time.
class AnimationSystem : public EngineSystem {
 public:
  void FixedStep(float dt) override;
  void AfterUpdate() override;

 private:
  void Advance(AnimatorUpdateMode mode, float dt);

  std::vector<Ref<Animator>> _frame;  // this frame's animators; events may enable or disable others
};

}  // namespace rubble
