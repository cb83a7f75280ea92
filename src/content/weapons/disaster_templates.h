#pragma once
#include "platform/scene.h"

namespace rubble {

class Lightning;

// The disasters of the weapon strip and the scene objects they work through.
namespace WeaponTemplates {
const Template& EarthQuake();
const Template& LightningWeapon();
const Template& Hurricane();
const Template& Tornado();
const Template& Tsunami();
}  // namespace WeaponTemplates

// The scene's lightning: the bolt's line renderers high above the city.
Lightning* BuildLightning(bool perspective);

}  // namespace rubble
