#pragma once
#include <vector>

#include "platform/animation/animator.h"
#include "platform/application/engine_system.h"
#include "platform/scene/ref.h"

namespace rubble {

// Advances every live Animator once per frame, after the behaviours' Update
// and the delayed calls, by the scaled frame time.
class AnimationSystem : public EngineSystem {
 public:
  void AfterUpdate() override;

 private:
  std::vector<Ref<Animator>> _frame;  // this frame's animators; events may enable or disable others
};

}  // namespace rubble
