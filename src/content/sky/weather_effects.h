#pragma once
#include "platform/scene.h"

namespace rubble {

class Camera;

// The look of each weather that is more than sky colours: falling rain and
// snow, cloud decks, stars, the Earth and the eclipse. Each is one object
// riding with the camera, built inactive for the city the scene shows (the
// others stay absent); the sky controller switches on the one of the
// applied weather.
struct WeatherEffects {
  Ref<SceneObject> night;        // a starfield
  Ref<SceneObject> rain;         // an overcast deck and rain streaks
  Ref<SceneObject> storm;        // dark storm clouds and heavy rain
  Ref<SceneObject> snowfall;     // a light overcast deck and snow
  Ref<SceneObject> winterNight;  // stars and a few flakes
  Ref<SceneObject> haze;         // a milky veil over the sky
  Ref<SceneObject> moonSky;      // a dense starfield
  Ref<SceneObject> earthrise;    // stars and the Earth over the horizon
  Ref<SceneObject> eclipse;      // stars and the sun behind a black disc
};

WeatherEffects BuildWeatherEffects(int cityNumber, Camera* camera);

}  // namespace rubble
