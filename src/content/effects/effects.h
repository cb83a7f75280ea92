#pragma once
#include "platform/scene.h"

namespace rubble {

// The particle looks of the game, as pooled self-recycling effects
// (GfxEffect). Warm additive glow for fire and explosions, grey
// alpha-blended dust that lingers.
namespace Effects {
const Template& Dust();            // a storey block shattering
const Template& Fire();            // a low block catching fire
const Template& Debris();          // a piece disintegrated by a blast
const Template& SmallExplosion();  // bomb, missile
const Template& BigExplosion();    // meteor
const Template& CarExplosion();    // a car going up: fireball, bits and thick black smoke
const Template& NukeExplosion();   // slow fireball and mushroom cloud
const Template& MeteorTrail();     // fiery trail riding on the meteor
}  // namespace Effects

}  // namespace rubble
