/*
 * Runs the static registration hook of each weapon class listed, one after another, keeping no
 * state and returning no result.
 */
#include "weapons/register_weapons.h"

#include "weapons/beams/gravity_beam.h"
#include "weapons/beams/particle_beam.h"
#include "weapons/bombs/bomb.h"
#include "weapons/c4/c4.h"
#include "weapons/cluster/clusterbomb.h"
#include "weapons/cluster/firework.h"
#include "weapons/creatures/monster.h"
#include "weapons/creatures/sandworm.h"
#include "weapons/earthquake/earth_quake.h"
#include "weapons/gravity/antimatter_explosion.h"
#include "weapons/gravity/black_hole.h"
#include "weapons/ufo/ufo.h"
#include "weapons/volcano/volcano.h"
#include "weapons/water/water_deform.h"
#include "weapons/wind/hurricane.h"

namespace rubble {

// No guard here stops a second run, so the promise that repeating it changes nothing rests on
// every hook called. A new hook needs its class's header included above and its own call here.
void RegisterWeapons() {
  Bomb::RegisterDefaults();
  Clusterbomb::RegisterDefaults();
  Firework::RegisterDefaults();
  EarthQuake::RegisterDefaults();
  Hurricane::RegisterDefaults();
  WaterDeform::RegisterDefaults();
  C4::RegisterDefaults();
  BlackHole::RegisterDefaults();
  AntimatterExplosion::RegisterDefaults();
  UFO::RegisterDefaults();
  Volcano::RegisterDefaults();
  ParticleBeam::RegisterDefaults();
  GravityBeam::RegisterHold();
  Monster::RegisterMethods();
  Sandworm::RegisterMethods();
}

}  // namespace rubble
