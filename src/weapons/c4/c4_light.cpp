/*
 * Blinks a renderer by the clock: period 0.6 and fraction 0.35 light it for the first 0.21 s of
 * each cycle.
 */
#include "weapons/c4/c4_light.h"

#include <cmath>

#include "platform/render.h"
#include "platform/time.h"

namespace rubble {

void C4Light::Update() {
  Renderer* light = _light.Get();
  if (!light || _period <= 0) return;
  double phase = std::fmod(Time::time(), static_cast<double>(_period)) / _period;
  light->SetEnabled(phase < _onFraction);
}

}  // namespace rubble
