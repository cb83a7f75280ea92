#pragma once

namespace rubble {

// Keeps the mix under a ceiling without clipping and without pumping: the
// gain drops at once, exactly as far as a peak over the ceiling needs, and
// recovers slowly and smoothly afterwards, so a pile of explosions keeps its
// shape under the ceiling instead of being squared off at full scale. Below
// the ceiling the signal passes untouched (gain 1), with no delay.
class PeakLimiter {
 public:
  static constexpr float Ceiling = 0.89f;  // -1 dBFS

  explicit PeakLimiter(float sampleRate = 48000, float releaseSeconds = 0.3f);
  float Process(float x);
  float gain() const { return _gain; }

 private:
  float _gain = 1;
  float _release;  // share of the way back to 1 closed each frame
};

}  // namespace rubble
