#pragma once
#include "platform/scene.h"

namespace rubble {

class ParticleSystem;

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
// A portal's own effects, on the portal (not pooled): the idle swirl of
// sparks streaming out from its heart to the ring, and the flash of a passage.
void PortalSwirl(ParticleSystem& ps, const Color& colour, float radius);
void PortalFlash(ParticleSystem& ps, const Color& colour, float radius);
}  // namespace Effects

}  // namespace rubble
