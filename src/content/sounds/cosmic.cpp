// The space weapons: the black hole's swallowing drone, the antimatter
// charge and its burst, and a saucer going down.
#include <algorithm>
#include <cmath>

#include "content/sounds/synth.h"

namespace rubble::synth {
using namespace dsp;

Samples BlackHoleDrone() {
  // Five seconds, like the black hole: a low roar that swells to half-time
  // and fades, with air rushing inwards (a falling band of noise).
  const float length = 5.0f;
  Noise n(3101);
  Samples s(static_cast<size_t>(Frames(length)));
  Oscillator sub, beat, wob;
  Svf rush, body;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = TimeOf(static_cast<int>(i));
    float u = t / length;
    float swell = 1.0f - std::fabs(2.0f * u - 1.0f);  // the triangle of the pull
    float pitch = 38 + 10 * swell;
    float tone = sub.Sine(pitch) + 0.7f * beat.Sine(pitch * 1.01f + 0.7f);
    float pulse = 0.75f + 0.25f * wob.Sine(3.0f + 5.0f * swell);
    float inward = rush.BandPass(n.Next(), Glide(std::fmod(t, 1.25f), 2400, 300, 0.45f), 2.5f);
    float growl = body.LowPass(n.Next(), 140 + 160 * swell, 0.9f);
    s[i] = Window(t, 0.25f, 0.6f, length) * (0.25f + 0.75f * swell) *
           (pulse * tone + 0.55f * inward + 1.2f * growl);
  }
  FinishOneShot(s, 0.85f);
  return s;
}

Samples AntimatterCharge() {
  // A whine that climbs for five seconds over a throbbing hum.
  const float length = 5.0f;
  Noise n(3201);
  Samples s(static_cast<size_t>(Frames(length)));
  Oscillator whine, fifth, hum, throb;
  Svf fizz;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = TimeOf(static_cast<int>(i));
    float u = t / length;
    float hz = 180 * std::pow(8.0f, u);
    float voice = whine.Saw(hz, 6) + 0.4f * fifth.Sine(hz * 1.5f);
    float low = 0.8f * hum.Sine(55.0f) * (0.6f + 0.4f * throb.Sine(4.0f + 8.0f * u));
    float crackle = 0.3f * u * fizz.BandPass(n.Next(), 4000, 3.0f);
    s[i] = Window(t, 0.3f, 0.05f, length) * ((0.3f + 0.7f * u) * voice + low + crackle);
  }
  FinishOneShot(s, 0.7f);
  return s;
}

Samples AntimatterBurst() {
  // A bright electric crack over a deep, clean boom.
  Noise n(3301);
  Samples s(static_cast<size_t>(Frames(2.4f)));
  Oscillator boom, zap, mod;
  Svf air, dark;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = TimeOf(static_cast<int>(i));
    float crack = AttackDecay(t, 0.001f, 0.06f) *
                  std::sin(TwoPi * zap.Advance(Glide(t, 5200, 400, 0.05f)) + 3 * mod.Sine(900));
    float low = AttackDecay(t, 0.004f, 0.5f) * boom.Sine(Glide(t, 120, 30, 0.2f));
    float wash = AttackDecay(t, 0.01f, 0.7f) *
                 dark.LowPass(air.LowPass(n.Next(), Glide(t, 6000, 250, 0.3f), 0.6f), 2000, 0.6f);
    s[i] = 0.7f * crack + low + 0.8f * wash;
  }
  FinishOneShot(s, 0.9f);
  return s;
}

Samples UfoCrash() {
  // The saucer's voice dives and sputters, then it bursts.
  Noise n(3401);
  const float length = 1.8f;
  Samples s(static_cast<size_t>(Frames(length)));
  Oscillator voice, mod, boom;
  Svf blast;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = TimeOf(static_cast<int>(i));
    float hz = Glide(t, 900, 90, 0.35f);
    float dive = AttackDecay(t, 0.002f, 0.4f) *
                 std::sin(TwoPi * voice.Advance(hz) + 1.5f * mod.Sine(hz * 0.5f + 37));
    float sputter = (std::fmod(t * 23.0f, 1.0f) < 0.6f) ? 1.0f : 0.35f;
    float bang =
        AttackDecay(t, 0.003f, 0.35f) * (blast.LowPass(n.Next(), Glide(t, 4500, 300, 0.15f), 0.7f) +
                                         0.8f * boom.Sine(Glide(t, 100, 35, 0.1f)));
    s[i] = 0.6f * sputter * dive + bang;
  }
  FinishOneShot(s, 0.85f);
  return s;
}

}  // namespace rubble::synth
