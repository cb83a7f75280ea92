#pragma once
#include <array>

#include "platform/scene.h"

namespace rubble {

class Camera;

// The look and sound of each weather beyond its sky colours: falling rain
// and snow, cloud decks, stars, the Earth and the eclipse, and an ambient
// loop (the city far off, rain, wind, the colony's hum). One object per
// weather choice of the city the scene shows, riding with the camera and
// built inactive; the sky controller switches on the one of the applied
// weather.
struct WeatherEffects {
  std::array<Ref<SceneObject>, 3> choice;
};

WeatherEffects BuildWeatherEffects(int cityNumber, Camera* camera);

}  // namespace rubble
