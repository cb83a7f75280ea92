#pragma once
#include "platform/scene.h"

namespace rubble {

class GravityBeam;
class ParticleBeam;

namespace WeaponTemplates {
// The held beams of the strip: "ParticleBeam" and "GravityBeam".
const Template& ParticleBeamWeapon();
const Template& GravityWeapon();
}  // namespace WeaponTemplates

// The scene's two beams, idle and invisible until held: the particle beam's
// emitter hangs `emitterHeight` up, the gravity beam goes where it is held.
struct Beams {
  ParticleBeam* particle = nullptr;
  GravityBeam* gravity = nullptr;
};
Beams BuildBeams(float emitterHeight);

}  // namespace rubble
