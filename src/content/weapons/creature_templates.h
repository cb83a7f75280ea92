#pragma once
#include "platform/scene.h"

namespace rubble {

// The creatures of the weapon strip.
namespace WeaponTemplates {
const Template& Monster();
const Template& Sandworm();
const Template& Tentacles();
}  // namespace WeaponTemplates

}  // namespace rubble
