#pragma once
#include "platform/scene.h"

namespace rubble::WeaponTemplates {

// The UFO's blast flies on a layer of its own that passes through its ship.
inline constexpr int kUfoBlastLayer = 16;

// A silver saucer with turning rings that glides in above the tapped point,
// drops a green energy blast and speeds away.
const Template& UFO();

}  // namespace rubble::WeaponTemplates
