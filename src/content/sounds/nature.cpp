// Weather, ground and water: filtered noise shaped by slow random envelopes,
// with resonant filters for the howl of wind.
#include <algorithm>
#include <cmath>

#include "content/sounds/synth.h"

namespace rubble::synth {
using namespace dsp;

Samples LightningCrack() {
  Noise n(1101);
  Samples s(static_cast<size_t>(Frames(1.2f)));
  // A tearing burst of impulses over the first 120 ms...
  for (int k = 0; k < 70; ++k) {
    float at = 0.12f * std::pow(n.Range(0, 1), 1.5f);
    float level = n.Range(0.4f, 1.0f) * std::exp(-at / 0.08f);
    AddGrain(s, Frames(at), n.Range(0.002f, 0.008f), n.Range(1500, 9000), 0.9f, level * 1.5f, n);
  }
  // ...on a sharp broadband snap with a short sizzling tail.
  Svf hp, lp;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = TimeOf(static_cast<int>(i));
    float x = n.Next();
    s[i] += 1.3f * AttackDecay(t, 0.0005f, 0.03f) * hp.HighPass(x, 900);
    s[i] += 0.5f * AttackDecay(t, 0.01f, 0.3f) * lp.LowPass(x, Glide(t, 2500, 300, 0.2f));
  }
  FinishOneShot(s, 0.9f);
  return s;
}

Samples ThunderRoll() {
  Noise n(1202);
  SmoothRandom rumble(1203, 3.0f);
  Samples s(static_cast<size_t>(Frames(4.5f)));
  Svf f1, f2;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = TimeOf(static_cast<int>(i));
    float env = SmoothStep(t / 0.25f) * std::exp(-t / 1.4f);
    float hz = Glide(t, 700, 110, 0.9f);
    float body = f2.LowPass(f1.LowPass(n.Next(), hz, 0.9f), hz, 0.8f);
    // Rolls: the loudness swells and sags irregularly as echoes arrive.
    float roll = 0.45f + 0.55f * std::clamp(0.5f + rumble.Next(), 0.0f, 1.3f);
    s[i] += env * roll * body;
  }
  FinishOneShot(s, 0.9f);
  return s;
}

namespace {
// A tight funnel: brighter roar with two whistling resonances that wander.
void TornadoNoise(Samples& s, uint32_t seed) {
  Noise n(seed);
  SmoothRandom gust(seed + 1, 0.7f), swirl(seed + 2, 0.4f);
  Svf body, darken, whistle1, whistle2, soften;
  for (size_t i = 0; i < s.size(); ++i) {
    float x = n.Next();
    float g = std::clamp(0.7f + 0.5f * gust.Next(), 0.25f, 1.2f);
    float w = swirl.Next();
    float roar = darken.LowPass(body.BandPass(x, 650 + 250 * w, 0.7f), 1800, 0.7f);
    float whistle = whistle1.BandPass(x, 1100 + 300 * w, 14.0f) +
                    0.7f * whistle2.BandPass(x, 1750 - 250 * w, 18.0f);
    s[i] = g * soften.LowPass(roar + 0.9f * whistle, 2600, 0.6f);
  }
}

// A wide storm: deep, dark roar and a low moaning howl rising with the gusts.
void HurricaneNoise(Samples& s, uint32_t seed) {
  Noise n(seed);
  SmoothRandom gust(seed + 1, 0.35f), howl(seed + 2, 0.25f);
  Svf lp1, lp2, howlFilter, soften;
  for (size_t i = 0; i < s.size(); ++i) {
    float x = n.Next();
    float g = std::clamp(0.7f + 0.45f * gust.Next(), 0.25f, 1.3f);
    float roar = lp2.LowPass(lp1.LowPass(x, 520, 0.6f), 520, 0.6f);
    float moan = howlFilter.BandPass(x, 320 + 140 * howl.Next() + 80 * g, 10.0f);
    s[i] = g * soften.LowPass(1.4f * roar + 0.6f * moan, 2200, 0.6f);
  }
}

// A one-shot of a wind: rising over `in`, falling away over `out`.
Samples WindOneShot(void (*noise)(Samples&, uint32_t), uint32_t seed, float length, float in,
                    float out) {
  Samples s(static_cast<size_t>(Frames(length)));
  noise(s, seed);
  for (size_t i = 0; i < s.size(); ++i)
    s[i] *= Window(TimeOf(static_cast<int>(i)), in, out, length);
  FinishOneShot(s, 0.8f);
  return s;
}
}  // namespace

// The funnel's life: five seconds of roar dying away as it fades.
Samples TornadoRoar() {
  return WindOneShot(TornadoNoise, 1311, 5.9f, 1.2f, 1.6f);
}

// The storm's five seconds, building up over the first second.
Samples HurricaneGale() {
  return WindOneShot(HurricaneNoise, 1411, 5.9f, 1.0f, 1.4f);
}

Samples EarthquakeRumble() {
  Noise n(1501);
  SmoothRandom jolts(1502, 6.0f);
  const float length = 5.2f;  // the quake's five seconds and a short settling
  Samples s(static_cast<size_t>(Frames(length)));
  Svf f1, f2;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = TimeOf(static_cast<int>(i));
    float env = Window(t, 0.6f, 1.5f, length);
    float deep = f2.LowPass(f1.LowPass(n.Next(), 85, 0.9f), 85, 0.9f);
    float shake = std::clamp(0.6f + 0.6f * jolts.Next(), 0.15f, 1.4f);
    s[i] += env * shake * deep;
  }
  // Things rattling on shelves and walls.
  for (int k = 0; k < 140; ++k) {
    float at = n.Range(0.4f, length - 1.2f);
    AddGrain(s, Frames(at), n.Range(0.01f, 0.03f), n.Range(400, 1800), 3.0f,
             0.05f * n.Range(0.3f, 1.0f), n);
  }
  FinishOneShot(s, 0.9f);
  return s;
}

Samples VolcanoRise() {
  Noise n(1601);
  SmoothRandom boil(1602, 4.0f);
  const float length = 3.6f;
  Samples s(static_cast<size_t>(Frames(length)));
  Svf f1, f2;
  Oscillator sub;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = TimeOf(static_cast<int>(i));
    float rise = SmoothStep(t / (length - 0.6f));
    float env = (0.15f + 0.85f * rise) * Window(t, 0.3f, 0.5f, length);
    float hz = 70 + 380 * rise;
    float rumble = f2.LowPass(f1.LowPass(n.Next(), hz, 1.1f), hz, 0.9f);
    float bubbling = 0.8f + 0.35f * boil.Next();
    s[i] += env * bubbling * (rumble + 0.35f * sub.Sine(28 + 24 * rise));
  }
  // It ends in a throaty burst.
  int at = Frames(length - 0.6f);
  Svf b;
  for (int i = 0; at + i < static_cast<int>(s.size()); ++i) {
    float t = TimeOf(i);
    s[static_cast<size_t>(at + i)] +=
        0.6f * AttackDecay(t, 0.01f, 0.18f) * b.LowPass(n.Next(), 900);
  }
  FinishOneShot(s, 0.9f);
  return s;
}

// Two splashes: a quick small one and a heavy one with more bubbles.
Samples Splash(int variant) {
  Noise n(1700u + static_cast<uint32_t>(variant) * 31u);
  const bool big = variant == 1;
  const float length = big ? 1.8f : 1.1f;
  Samples s(static_cast<size_t>(Frames(length)));
  // The hit on the water: a bright hiss that darkens fast.
  Svf f;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = TimeOf(static_cast<int>(i));
    float hz = Glide(t, big ? 5000 : 7000, big ? 700 : 1200, big ? 0.2f : 0.1f);
    s[i] += AttackDecay(t, 0.003f, big ? 0.28f : 0.12f) * f.LowPass(n.Next(), hz, 0.7f);
  }
  // Bubbles: short sines that rise in pitch as they close.
  const int bubbles = big ? 70 : 35;
  for (int k = 0; k < bubbles; ++k) {
    float u = n.Range(0, 1);
    float at = 0.03f + (length - 0.25f) * u * u;
    float hz = n.Range(big ? 300.0f : 500.0f, big ? 1100.0f : 1600.0f);
    float dur = n.Range(0.015f, 0.05f);
    float level = 0.25f * std::exp(-at / (length * 0.4f)) * n.Range(0.3f, 1.0f);
    Oscillator o;
    int start = Frames(at);
    for (int i = 0; i < Frames(dur) && start + i < static_cast<int>(s.size()); ++i) {
      float t = TimeOf(i);
      s[static_cast<size_t>(start + i)] += level * AttackDecay(t, 0.002f, dur * 0.35f) *
                                           (1 - t / dur) * o.Sine(hz * (1 + 2.5f * t / dur));
    }
  }
  if (big) {  // the body of displaced water
    Svf low;
    for (size_t i = 0; i < s.size(); ++i) {
      float t = TimeOf(static_cast<int>(i));
      s[i] += 0.7f * AttackDecay(t, 0.01f, 0.3f) * low.LowPass(n.Next(), 250, 0.9f);
    }
  }
  FinishOneShot(s, 0.8f);
  return s;
}

// A wall of water coming in: a deep roar swelling over the first seconds with
// the hiss of breaking surf on top, fading as the wave runs on.
Samples TsunamiRoar() {
  const float length = 5.9f;
  Noise n(1801);
  SmoothRandom surge(1802, 1.5f);
  Samples s(static_cast<size_t>(Frames(length)));
  Svf deep1, deep2, hiss;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = TimeOf(static_cast<int>(i));
    float env = Window(t, 2.2f, 2.0f, length);
    float x = n.Next();
    float roar = deep2.LowPass(deep1.LowPass(x, 180, 0.8f), 220, 0.7f);
    float foam = hiss.BandPass(x, 2400 + 900 * surge.Next(), 0.8f);
    float swell = 0.75f + 0.3f * surge.Next();
    s[i] = env * swell * (1.6f * roar + 0.35f * SmoothStep(t / 3) * foam);
  }
  FinishOneShot(s, 0.85f);
  return s;
}

}  // namespace rubble::synth
