#pragma once
// The creatures' animation controllers, shared by every copy.
#include "platform/animation/animator_controller.h"

namespace rubble {

namespace MonsterClips {
inline constexpr float kStride = 1.6f;  // seconds of a walk cycle (two steps)
// The beam clip: it rears up, breathes from kBeamOn to kBeamOff while its
// head sweeps from the far rooftops down to the street, then walks on.
inline constexpr float kBeamOn = 1.3f, kBeamOff = 4.3f, kBeamClip = 5.1f;
}  // namespace MonsterClips

// "Walk" (a loop; WalkShake with the foot index at each footfall) and "Beam"
// (BeamState twice, ContinueWalking at its end), switched by "FireBeam".
AnimatorControllerPtr MonsterAnimator();

namespace SandwormClips {
inline constexpr float kEmerge = 4.9f;   // the whole appearance
inline constexpr float kBreach = 0.28f;  // the head breaks the surface
inline constexpr float kDive = 3.5f;     // the head goes back into the ground
inline constexpr float kDiveX = -14.0f;  // where, along x from the burst
}  // namespace SandwormClips

// "Emerge": up out of the ground, over in an arch and back down;
// EndAnimation at its last frame. The "EndAnimation" parameter is there for
// the worm to set.
AnimatorControllerPtr SandwormAnimator();

// "Unfurl" (the tentacles uncurl as they come down), then "Writhe" (a loop
// in which each in turn curls up and smashes down).
AnimatorControllerPtr TentaclesAnimator();

}  // namespace rubble
