#pragma once
#include "weapons/framework/weapon_base.h"

namespace rubble {

// A weapon sub-object that the player does not fire directly: the held beams'
// scene singletons and the UFO's blast. It shares the blast model, the light
// and the pooling of every weapon.
class AmmoWeaponBase : public WeaponBase {};

}  // namespace rubble
