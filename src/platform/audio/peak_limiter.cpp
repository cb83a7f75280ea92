/*
 * Scales each sample by a gain that falls at once and recovers exponentially.
 */
#include "platform/audio/peak_limiter.h"

#include <algorithm>
#include <cmath>

namespace rubble {

PeakLimiter::PeakLimiter(float sampleRate, float releaseSeconds)
    : _release(1 - std::exp(-1 / std::max(releaseSeconds * sampleRate, 1.0f))) {}

float PeakLimiter::Process(float x) {
  float a = std::fabs(x);
  float need = a > Ceiling ? Ceiling / a : 1;
  if (need < _gain)
    _gain = need;
  else
    _gain += (1 - _gain) * _release;
  // A recovery step can rise past what this sample allows, so cap it.
  _gain = std::min(_gain, need);
  return x * _gain;
}

}  // namespace rubble
