#pragma once
#include "game/city_controller.h"

namespace rubble {

// The street level creatures stand on: the snowy town lies lower than the
// other cities.
inline float CreatureGroundHeight() {
  return CityController::IsSnowCity(CityController::_currentCity) ? 10.0f : 14.2f;
}

}  // namespace rubble
