#pragma once
#include "platform/scene.h"

namespace rubble {

// The projectiles of the weapon strip, all served by the Bomb class; the
// template name picks the saved settings record.
namespace WeaponTemplates {
inline constexpr int kProjectileLayer = 8;  // outside every blast's search
const Template& Bomb();
const Template& Nuke();
const Template& Meteor();
const Template& Missile();
}  // namespace WeaponTemplates

}  // namespace rubble
