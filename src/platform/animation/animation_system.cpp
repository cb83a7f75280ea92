#include "platform/animation/animation_system.h"

#include "platform/time/time.h"

namespace rubble {

void AnimationSystem::AfterUpdate() {
  _frame.assign(Animator::Live().begin(), Animator::Live().end());
  const float dt = Time::deltaTime();
  for (const Ref<Animator>& a : _frame)
    if (Animator* animator = a.Get(); animator && animator->IsActiveAndEnabled())
      animator->Update(dt);
}

}  // namespace rubble
