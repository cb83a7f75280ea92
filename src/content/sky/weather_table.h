#pragma once
#include "content/sky/weather_effects.h"
#include "presentation/sky_changer.h"

namespace rubble {

// Three weathers for each of the five cities (city value + choice), and the
// nuke colours.
void FillWeatherTable(SkyChanger& sky, const WeatherEffects& fx);

}  // namespace rubble
