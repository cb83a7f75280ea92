#pragma once
#include "platform/scene.h"

namespace rubble::WeaponTemplates {

// The black hole: a dark core in a glowing accretion disc, with matter
// spiralling in; it swells and shrinks with its pull.
const Template& BlackHole();
// The antimatter charge: a cyan plasma ball that grows as it sucks the city
// in, then bursts.
const Template& AntimatterExplosion();

}  // namespace rubble::WeaponTemplates
