#pragma once
#include "platform/scene.h"

namespace rubble {

class SkyChanger;

// The light that does not come from the sun follows the sky: every frame
// the ambient light is the day's ambient, tinted a little towards the sky's
// colours and scaled with the scene light's intensity (a night or a storm
// darkens the ground and the shaded sides), and the distance fog takes the
// colour of the sky at the horizon, so far ground melts into the sky in
// every weather, the nuke's included.
class SkyAmbience : public Behaviour {
 public:
  Ref<SkyChanger> _sky;
  Color _dayAmbient{0.42f, 0.45f, 0.52f, 1};
  float _dayIntensity = 1.15f;  // the scene light's intensity on a clear day
  float _skyTint = 0.25f;       // how far the ambient leans towards the sky's colours
  float _darkest = 0.3f;        // the ambient never falls below this share of the day's

  void LateUpdate() override;
};

}  // namespace rubble
