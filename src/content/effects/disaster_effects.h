#pragma once
#include "platform/scene.h"

namespace rubble {

// Particle looks of the earthquake, lightning, wind and water, as pooled
// self-recycling effects (GfxEffect) or effects that ride on a weapon.
namespace Effects {
const Template& GroundDust();       // dust rising along the streets while the ground shakes
const Template& LightningStrike();  // a flash, sparks and a puff where a bolt lands
const Template& StormBurst();       // a dark cloud boiling up where a bolt starts
const Template& HurricaneStorm();   // rain, scudding cloud and blown dust riding on the storm
const Template& GustStreak();       // a streak of dust blown along +x where a gust hits
const Template& TornadoDust();      // dust and grit whirling up at the foot of a funnel
const Template& TornadoDestroy();   // a puff where the funnel swallows a body
const Template& WaterSplash();      // spray thrown up where something falls into the water
}  // namespace Effects

}  // namespace rubble
