/*
 * Derives ambient light and fog from the colours the sky material holds at that moment, so eased
 * and flashed skies carry over without separate handling.
 */
#include "presentation/sky_ambience.h"

#include <algorithm>

#include "platform/render.h"
#include "presentation/sky_changer.h"

namespace rubble {

void SkyAmbience::LateUpdate() {
  SkyChanger* sky = _sky.Get();
  if (!sky || !sky->_skyMat) return;
  Color top = sky->_skyMat->GetColor("_Color1");
  Color horizon = sky->_skyMat->GetColor("_Color2");
  float intensity = 0;
  if (Light* light = sky->_sceneLight.Get()) intensity = light->intensity;
  // An intensity of 0.575 against 1.15 gives 0.5; with no light, 0 is raised to `_darkest`. The
  // 1e-3 floor prevents a division by zero.
  float share = std::clamp(intensity / std::max(_dayIntensity, 1e-3f), _darkest, 1.2f);
  Color tint = Color::Lerp(top, horizon, 0.6f);
  Color ambient = Color::Lerp(_dayAmbient, tint, _skyTint) * share;
  ambient.a = 1;
  RenderSettings::ambientLight = ambient;
  RenderSettings::fogColor = Color(horizon.r, horizon.g, horizon.b, 1);
}

}  // namespace rubble
