#pragma once
#include "platform/scene.h"

namespace rubble {

// The bomber with its stick of bombs, and the attack plane with its tracers.
namespace WeaponTemplates {
const Template& Bomber();
const Template& PlaneBomb();
const Template& AttackPlane();
const Template& Tracer();
}  // namespace WeaponTemplates

}  // namespace rubble
