#pragma once
#include "platform/scene.h"

namespace rubble::WeaponTemplates {

// Fireballs burn through roofs and props onto the storeys beneath.
inline constexpr int kFireballLayer = 15;

// A dark volcano that grows behind the city (or at the tap in 3D), glows with
// lava running down from its crater and rains fireballs on the street.
const Template& Volcano();

}  // namespace rubble::WeaponTemplates
