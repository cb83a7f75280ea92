#pragma once
#include "platform/scene.h"

namespace rubble {

namespace WeaponTemplates {
// The C4 charge: a taped brick with a blinking detonator light.
const Template& C4();
}  // namespace WeaponTemplates

}  // namespace rubble
