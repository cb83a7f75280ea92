// The mechanics of the weapons rather than their blasts: canisters splitting,
// rockets whistling up. Short, bright and easy to tell apart from the
// explosions that follow them.
#include <algorithm>
#include <cmath>

#include "content/sounds/synth.h"

namespace rubble::synth {
using namespace dsp;

Samples CanisterPop() {
  Noise n(3101);
  Samples s(static_cast<size_t>(Frames(0.9f)));
  Svf crack, body;
  Oscillator ring1, ring2;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = TimeOf(static_cast<int>(i));
    // A dry crack of the charge that splits the shell...
    s[i] += 1.1f * AttackDecay(t, 0.0004f, 0.01f) * crack.HighPass(n.Next(), 1500);
    s[i] += 0.7f * AttackDecay(t, 0.002f, 0.05f) * body.LowPass(n.Next(), 500, 0.8f);
    // ...and the two halves ringing as they fly apart.
    float ring = ring1.Sine(1320) + 0.7f * ring2.Sine(1875);
    s[i] += 0.22f * AttackDecay(t, 0.001f, 0.18f) * ring;
  }
  for (int k = 0; k < 14; ++k) {  // bomblets rattling out
    float at = n.Range(0.02f, 0.3f);
    AddGrain(s, Frames(at), n.Range(0.005f, 0.012f), n.Range(2000, 4500), 4.0f, 0.18f, n);
  }
  FinishOneShot(s, 0.8f);
  return s;
}

Samples FireworkWhistle() {
  Noise n(3201);
  const float length = 1.3f;
  Samples s(static_cast<size_t>(Frames(length)));
  Svf hiss;
  Oscillator tone, vib;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = TimeOf(static_cast<int>(i));
    float u = t / length;
    float env =
        SmoothStep(std::min(1.0f, t / 0.05f)) * (1 - 0.6f * u) * Window(t, 0, 0.25f, length);
    // The rising shriek of the whistle charge over the hiss of the burn.
    float hz = Lerp(900, 2600, SmoothStep(u)) + 40 * vib.Sine(23.0f);
    float burn = 0.6f * hiss.BandPass(n.Next(), 3500, 1.0f);
    s[i] = env * (0.55f * tone.Sine(hz) + burn);
  }
  FinishOneShot(s, 0.6f);
  return s;
}

}  // namespace rubble::synth
