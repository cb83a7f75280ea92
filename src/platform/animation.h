#pragma once
// Keyframe animation of child transforms. An AnimationClip holds position,
// rotation and scale keys for transforms named by path under the animated
// object, and events at marked times. An AnimatorController (a shared asset)
// is a state machine over clips with bool and integer parameters and
// transitions on them. The Animator component runs one controller per object;
// the AnimationSystem advances every animator once per frame after Update,
// or once per physics step for those in the physics update mode.
// Events call public methods of the object's behaviours by name through
// MethodRegistry, with an optional integer argument (a foot index, say).
#include "platform/animation/animation_clip.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
