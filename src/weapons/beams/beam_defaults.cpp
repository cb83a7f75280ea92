/*
 * Registers how the particle beam's default record is built and when the beam holds the pointer.
 * Both callbacks look up Instance() when they run, so the beam need not exist at registration.
 */
#include "game/weapon_defaults.h"
#include "input/pointer_holders.h"
#include "weapons/beams/particle_beam.h"

namespace rubble {

void ParticleBeam::RegisterDefaults() {
  // The scene's single beam, not a menu entry, holds the authored values.
  WeaponDefaults::Register(WeaponRecord::ParticleBeam, "ParticleBeam",
                           [](const WeaponMenu*, WeaponSettings& s) {
                             ParticleBeam* beam = Instance();
                             // Without a beam the settings stay untouched, and false reports that
                             // no record was made.
                             if (!beam) return false;
                             // A fresh record replaces the slot, so code still holding the old
                             // pointer keeps the old values.
                             auto record = std::make_shared<ParticleBeamSettings>();
                             record->BlastForce = beam->DefaultBlastForce();
                             record->BlastRadius = beam->DefaultBlastRadius();
                             record->HitDelay = beam->DefaultHitDelay();
                             s.ParticleBeamSettings = record;
                             return true;
                           });
  PointerHolders::Register([] {
    ParticleBeam* beam = Instance();
    return beam && beam->IsActive();
  });
}

}  // namespace rubble
