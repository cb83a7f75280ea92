#pragma once
#include "platform/scene.h"

namespace rubble {

// The cluster bomb's canister and its bomblets, and the firework rocket.
namespace WeaponTemplates {
const Template& Clusterbomb();
const Template& Bomblet();
const Template& Firework();
}  // namespace WeaponTemplates

}  // namespace rubble
