/*
 * Runs the animators of one update mode from a snapshot of the live list.
 */
#include "platform/animation/animation_system.h"

#include "platform/time/time.h"

namespace rubble {

void AnimationSystem::FixedStep(float dt) {
  Advance(AnimatorUpdateMode::AnimatePhysics, dt);
}

void AnimationSystem::AfterUpdate() {
  Advance(AnimatorUpdateMode::Normal, Time::deltaTime());
}

void AnimationSystem::Advance(AnimatorUpdateMode mode, float dt) {
  // Animation events can change the live list during the loop, so each reference is checked again
  // just before its update.
  _frame.clear();
  for (Animator* a : Animator::Live())
    if (a->updateMode() == mode) _frame.emplace_back(a);
  for (const Ref<Animator>& a : _frame)
    if (Animator* animator = a.Get();
        animator && animator->IsActiveAndEnabled() && animator->updateMode() == mode)
      animator->Update(dt);
}

}  // namespace rubble
