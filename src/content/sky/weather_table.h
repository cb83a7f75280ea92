#pragma once
#include "content/sky/weather_effects.h"
#include "presentation/sky_changer.h"

namespace rubble {

// Three weathers for each of the five cities (city value + choice), the
// effects of city `cityNumber`'s three, and the nuke colours.
void FillWeatherTable(SkyChanger& sky, int cityNumber, const WeatherEffects& fx);

}  // namespace rubble
