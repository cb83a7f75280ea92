#pragma once
#include "platform/scene.h"

namespace rubble {

class ParticleSystem;

// Particle looks of the monster, the sandworm and the tentacles. The ones
// that ride on a creature are added to one of its objects and played by it;
// BeamScorch is a pooled self-recycling effect.
namespace Effects {
// The monster's breath: a dense stream of fire along the object's +z that
// dies on what it meets, and a glow at the mouth. Played while it fires.
ParticleSystem* AddMonsterBeam(SceneObject* mouth);
// A ring of dust and grit thrown up under a foot as it comes down.
ParticleSystem* AddFootDust(SceneObject* foot);
// Sand and paving thrown up where the worm breaks out at `breach` seconds,
// and again `diveAt` along x where it goes back in at `dive` seconds.
ParticleSystem* AddWormBurst(SceneObject* root, float breach, const Vector3& diveAt, float dive);
// Dark cloud swirling with the rift, sparks falling from its core.
ParticleSystem* AddRiftSwirl(SceneObject* rift);
// A piece burnt away by the beam: a flash and a puff of soot.
const Template& BeamScorch();
}  // namespace Effects

}  // namespace rubble
