#pragma once
// An energy weapon's burst, as a pooled effect's parts: a flash of light at
// the centre and a ring of glowing motes thrown outwards that slows and fades.
#include "platform/particles.h"

namespace rubble::Effects {

struct EnergyBurstLook {
  Color flashFrom, flashTo;  // the flash's colours
  float flashSize;           // its largest sprite
  Color ringFrom, ringTo;    // the ring's colours
  float ringSpeed;           // how fast the ring leaves the centre
  int ringCount;
};

// Adds the flash to `root` itself and the ring as a child of it.
void AddEnergyBurst(SceneObject* root, const EnergyBurstLook& look);

}  // namespace rubble::Effects
