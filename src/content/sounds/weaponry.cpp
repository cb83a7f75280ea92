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

Samples C4Arm() {
  Samples s(static_cast<size_t>(Frames(0.32f)));
  Oscillator tone, overtone;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = TimeOf(static_cast<int>(i));
    // Two short beeps of the detonator arming.
    float gate = (t < 0.07f || (t > 0.16f && t < 0.23f)) ? 1.0f : 0.0f;
    float beep = tone.Sine(2400) + 0.3f * overtone.Sine(4800);
    s[i] = gate * beep;
  }
  // Soften the beeps' edges a little so they click less.
  OnePole smooth;
  for (float& x : s) x = smooth.LowPass(x, 9000);
  FinishOneShot(s, 0.5f);
  return s;
}

Samples C4Blast() {
  Noise n(3301);
  Samples s(static_cast<size_t>(Frames(1.6f)));
  Svf crack, f1, f2;
  Oscillator thump;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = TimeOf(static_cast<int>(i));
    // A hard, bright crack first: plastic explosive is sharper than a bomb...
    s[i] += 1.3f * AttackDecay(t, 0.0003f, 0.018f) * crack.HighPass(n.Next(), 1200);
    // ...then a tight body and a punch in the chest.
    float hz = Glide(t, 4200, 260, 0.09f);
    s[i] +=
        0.9f * AttackDecay(t, 0.002f, 0.25f) * f2.LowPass(f1.LowPass(n.Next(), hz, 0.6f), hz, 0.6f);
    s[i] += 0.8f * AttackDecay(t, 0.002f, 0.14f) * thump.Sine(Glide(t, 140, 45, 0.05f));
  }
  for (int k = 0; k < 40; ++k) {  // debris rattling down
    float at = 0.05f + 0.9f * n.Range(0, 1) * n.Range(0, 1);
    AddGrain(s, Frames(at), n.Range(0.004f, 0.012f), n.Range(1200, 4200), 2.0f,
             0.3f * std::exp(-at / 0.4f), n);
  }
  Saturate(s, 1.6f);
  FinishOneShot(s, 0.9f);
  return s;
}

Samples BomberDrone() {
  Noise n(3401);
  const float length = 5.5f;
  Samples s(static_cast<size_t>(Frames(length)));
  Oscillator e1, e2, e3, e4, chop;
  Svf tone, air;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = TimeOf(static_cast<int>(i));
    float u = t / length;
    // Four engines slightly out of tune beat against each other; the pitch
    // sinks as the plane passes, and the sound swells and fades.
    float doppler = 1.08f - 0.16f * SmoothStep((u - 0.35f) / 0.3f);
    float f = 58 * doppler;
    float engines = e1.Saw(f, 12) + e2.Saw(f * 1.013f, 12) + 0.8f * e3.Saw(f * 0.987f, 12) +
                    0.7f * e4.Saw(f * 1.021f, 12);
    float blades = 0.6f + 0.4f * chop.Sine(f * 0.4f);
    float body = tone.LowPass(engines, 900, 0.8f) * blades;
    float wash = 0.5f * air.LowPass(n.Next(), 600, 0.7f);
    float env = std::sin(Pi * std::min(1.0f, u * 1.05f));
    s[i] = std::max(env, 0.0f) * (0.6f * body + wash);
  }
  FinishOneShot(s, 0.55f);
  return s;
}

Samples BombWhistle() {
  const float length = 1.8f;
  Samples s(static_cast<size_t>(Frames(length)));
  Oscillator tone;
  Noise n(3501);
  Svf hiss;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = TimeOf(static_cast<int>(i));
    // The falling whistle of a bomb on its way down.
    float hz = Glide(t, 1500, 500, 0.9f);
    float env = SmoothStep(std::min(1.0f, t / 0.2f)) * Window(t, 0, 0.3f, length);
    s[i] = env * (0.5f * tone.Sine(hz) + 0.25f * hiss.BandPass(n.Next(), hz * 2, 3.0f));
  }
  FinishOneShot(s, 0.4f);
  return s;
}

Samples AttackDive() {
  Noise n(3601);
  const float length = 4.0f;
  Samples s(static_cast<size_t>(Frames(length)));
  Oscillator engine, sub;
  Svf tone, air;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = TimeOf(static_cast<int>(i));
    float u = t / length;
    // An engine screaming up into the dive, then easing away.
    float rise = SmoothStep(u / 0.45f);
    float f = 90 + 70 * rise - 40 * SmoothStep((u - 0.55f) / 0.45f);
    float roar = tone.LowPass(engine.Saw(f, 16), 1400, 0.9f) + 0.5f * sub.Sine(f * 0.5f);
    float wind = air.BandPass(n.Next(), 600 + 1600 * rise, 1.0f);
    float env = Window(t, 0.4f, 1.4f, length);
    s[i] = env * (0.6f * roar + 0.5f * wind);
  }
  FinishOneShot(s, 0.6f);
  return s;
}

Samples CannonBurst() {
  Noise n(3701);
  Samples s(static_cast<size_t>(Frames(1.0f)));
  Svf crack, body;
  // A rapid stream of shots: each a crack over a short thud.
  for (float at = 0; at < 0.75f; at += 0.035f) {
    int start = Frames(at + n.Range(0, 0.004f));
    float level = n.Range(0.7f, 1.0f);
    for (int k = 0; k < Frames(0.03f) && start + k < static_cast<int>(s.size()); ++k) {
      float t = TimeOf(k);
      s[static_cast<size_t>(start + k)] +=
          level * (AttackDecay(t, 0.0003f, 0.004f) * crack.HighPass(n.Next(), 2500) +
                   0.8f * AttackDecay(t, 0.001f, 0.012f) * body.LowPass(n.Next(), 400, 0.8f));
    }
  }
  Saturate(s, 1.5f);
  FinishOneShot(s, 0.75f);
  return s;
}

Samples PortalOpen() {
  const float length = 0.9f;
  Samples s(static_cast<size_t>(Frames(length)));
  Oscillator a, b, vib;
  Noise n(3801);
  Svf air;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = TimeOf(static_cast<int>(i));
    float u = t / length;
    // A shimmering chord that rises as the ring opens.
    float hz = Lerp(420, 880, SmoothStep(u * 1.6f)) * (1 + 0.01f * vib.Sine(7.0f));
    float tone = a.Sine(hz) + 0.6f * b.Sine(hz * 1.5f);
    float shimmer = 0.4f * air.BandPass(n.Next(), hz * 4, 6.0f);
    s[i] = Window(t, 0.05f, 0.45f, length) * (0.5f * tone + shimmer);
  }
  FinishOneShot(s, 0.5f);
  return s;
}

}  // namespace rubble::synth
