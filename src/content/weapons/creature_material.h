#pragma once
#include <memory>

#include "platform/render/material.h"

namespace rubble {

// The creatures' skin: vertex-coloured and lit flat like everything else,
// plus "_EmissionColor" times "_EmissionAmount" on the faces whose vertex
// alpha is 0 (spines, mouths). Each copy of a creature makes one and gives
// it to all of its parts, so one amount lights the whole creature.
std::shared_ptr<Material> NewCreatureSkin(const Color& emission, float amount = 0);

}  // namespace rubble
