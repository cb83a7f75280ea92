#pragma once
#include "presentation/sky_changer.h"

namespace rubble {

struct WeatherEffects {
  Ref<SceneObject> rain, snow, stars;
};

// Three weathers for each of the five cities (city value + choice), and the
// nuke colours.
void FillWeatherTable(SkyChanger& sky, const WeatherEffects& fx);

}  // namespace rubble
