#pragma once
#include "platform/scene.h"

namespace rubble {

// Particle looks of the cluster bomb, firework, C4, planes and portals, as
// pooled self-recycling effects (GfxEffect) or effects that ride on a weapon.
namespace Effects {
const Template& FireworkBurst();  // a shell of coloured stars, glitter and a puff
const Template& RocketSparks();   // spark trail riding on a rising rocket
const Template& CanisterPop();    // the cluster canister splitting open
// A charge going off: sharp white flash, fireball, sparks, smoke. Sized for
// a blast radius of 8 at scale 1 and grows with its object's scale.
const Template& ChargeBlast();
const Template& BulletHit();  // a tracer striking: a spit of sparks and dust
}  // namespace Effects

}  // namespace rubble
