// Blasts, debris and fire: noise bodies under falling low-pass sweeps, with a
// pitched-down sine thump underneath for weight.
#include <algorithm>
#include <cmath>

#include "content/sounds/synth.h"

namespace rubble::synth {
using namespace dsp;

namespace {
// Sparse bright crackles thinning out over `span` seconds.
void AddCrackle(Samples& s, Noise& n, float span, float perSecond, float lo, float hi, float gain) {
  int count = static_cast<int>(span * perSecond);
  for (int k = 0; k < count; ++k) {
    float u = n.Range(0, 1);
    float at = span * u * u;  // denser early
    float level = gain * std::exp(-at / (span * 0.4f)) * n.Range(0.3f, 1.0f);
    AddGrain(s, Frames(at), n.Range(0.004f, 0.015f), n.Range(lo, hi), 2.0f, level, n);
  }
}
}  // namespace

Samples SmallExplosion() {
  Noise n(101);
  Samples s(static_cast<size_t>(Frames(1.3f)));
  AddBlast(s, n, 5000, 350, 0.12f, 0.22f, 1.0f);
  AddThump(s, 110, 42, 0.08f, 0.16f, 0.8f);
  AddCrackle(s, n, 0.5f, 40, 1500, 4000, 0.5f);
  FinishOneShot(s, 0.85f);
  return s;
}

// A missile's hit: sharper and shorter than a bomb's, a bright crack first.
Samples MissileBang() {
  Noise n(151);
  Samples s(static_cast<size_t>(Frames(1.0f)));
  AddBlast(s, n, 8000, 500, 0.05f, 0.12f, 1.0f);
  AddThump(s, 150, 55, 0.05f, 0.1f, 0.6f);
  AddCrackle(s, n, 0.35f, 50, 2500, 6000, 0.45f);
  FinishOneShot(s, 0.85f);
  return s;
}

Samples BigExplosion() {
  Noise n(202);
  Samples s(static_cast<size_t>(Frames(2.8f)));
  AddBlast(s, n, 3500, 160, 0.25f, 0.6f, 1.0f);
  AddThump(s, 80, 28, 0.15f, 0.45f, 0.9f);
  AddCrackle(s, n, 1.6f, 60, 900, 3500, 0.45f);
  // A second, darker roll as the blast echoes back.
  Samples echo(s.size());
  AddBlast(echo, n, 900, 120, 0.4f, 0.9f, 0.5f);
  int delay = Frames(0.18f);
  for (size_t i = static_cast<size_t>(delay); i < s.size(); ++i)
    s[i] += echo[i - static_cast<size_t>(delay)];
  FinishOneShot(s, 0.9f);
  return s;
}

Samples NukeRumble() {
  Noise n(303);
  Samples s(static_cast<size_t>(Frames(5.5f)));
  // Initial flash-crack, then a very long, very low roar that breathes.
  AddBlast(s, n, 6000, 600, 0.05f, 0.12f, 0.5f);
  Svf f1, f2;
  SmoothRandom wobble(304, 2.0f);
  Oscillator sub, beat;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = TimeOf(static_cast<int>(i));
    float env = std::min(1.0f, t / 0.35f) * std::exp(-t / 1.9f);
    float hz = Glide(t, 900, 70, 0.6f);
    float roar = f2.LowPass(f1.LowPass(n.Next(), hz, 0.8f), hz, 0.7f);
    float swell = 0.75f + 0.25f * wobble.Next();
    float low = sub.Sine(Glide(t, 55, 31, 0.8f)) * (0.7f + 0.3f * beat.Sine(1.3f));
    s[i] += env * swell * (1.4f * roar + 0.55f * low);
  }
  FinishOneShot(s, 0.95f);
  return s;
}

// Three crumbles: concrete (mid grains), heavy masonry (low, with a thud),
// glassy (bright grains and tinkles).
Samples BuildingBreak(int variant) {
  Noise n(400u + static_cast<uint32_t>(variant) * 17u);
  const float length = variant == 1 ? 1.9f : variant == 2 ? 1.4f : 1.6f;
  Samples s(static_cast<size_t>(Frames(length)));
  const float lo = variant == 1 ? 180.0f : variant == 2 ? 900.0f : 350.0f;
  const float hi = variant == 1 ? 1400.0f : variant == 2 ? 5000.0f : 2600.0f;
  const int grains = variant == 1 ? 260 : 220;
  for (int k = 0; k < grains; ++k) {
    float u = n.Range(0, 1);
    float at = length * 0.85f * u * u * u;  // an avalanche that thins out
    float level = std::exp(-at / (length * 0.35f)) * n.Range(0.2f, 1.0f);
    AddGrain(s, Frames(at), n.Range(0.008f, 0.04f), n.Range(lo, hi), n.Range(1.5f, 4.0f), level, n);
  }
  if (variant == 2) {  // glass tinkles: short high sines
    for (int k = 0; k < 30; ++k) {
      float at = n.Range(0.02f, 0.9f);
      float hz = n.Range(2800, 6500);
      int start = Frames(at);
      Oscillator o;
      for (int i = 0; i < Frames(0.12f) && start + i < static_cast<int>(s.size()); ++i)
        s[static_cast<size_t>(start + i)] +=
            0.12f * AttackDecay(TimeOf(i), 0.001f, 0.025f) * o.Sine(hz);
    }
  }
  // The low rumble of the mass coming down.
  Svf f;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = TimeOf(static_cast<int>(i));
    float body = variant == 1 ? 1.2f : 0.6f;
    s[i] += body * AttackDecay(t, 0.02f, length * 0.3f) *
            f.LowPass(n.Next(), variant == 1 ? 180 : 300, 0.8f);
  }
  if (variant == 1) AddThump(s, 90, 40, 0.06f, 0.14f, 0.6f);
  Saturate(s, 2.5f);
  FinishOneShot(s, 0.8f);
  return s;
}

Samples CarExplosion() {
  Noise n(505);
  Samples s(static_cast<size_t>(Frames(2.0f)));
  AddBlast(s, n, 4200, 260, 0.1f, 0.35f, 1.0f);
  AddThump(s, 120, 50, 0.07f, 0.2f, 0.7f);
  // The car body rings: a few inharmonic metal partials.
  const float partials[] = {317, 851, 1373, 2089, 2917};
  for (int k = 0; k < 5; ++k) {
    Oscillator o(0.13f * static_cast<float>(k));
    for (size_t i = 0; i < s.size(); ++i) {
      float t = TimeOf(static_cast<int>(i));
      s[i] += 0.09f * AttackDecay(t, 0.002f, 0.5f / (1.0f + 0.4f * static_cast<float>(k))) *
              o.Sine(partials[k]);
    }
  }
  AddCrackle(s, n, 1.2f, 35, 2000, 6000, 0.35f);  // glass and bits landing
  FinishOneShot(s, 0.88f);
  return s;
}

Samples FireworkPop() {
  Noise n(606);
  Samples s(static_cast<size_t>(Frames(1.4f)));
  // The bang: a very short bright burst over a small low knock.
  Svf f;
  for (int i = 0; i < Frames(0.08f); ++i) {
    float t = TimeOf(i);
    s[static_cast<size_t>(i)] += 1.2f * AttackDecay(t, 0.0005f, 0.012f) * f.HighPass(n.Next(), 700);
  }
  AddThump(s, 220, 90, 0.02f, 0.05f, 0.6f);
  // Then the sparkle crackle, falling away.
  for (int k = 0; k < 90; ++k) {
    float at = 0.12f + n.Range(0, 1) * 1.1f;
    float level = 0.35f * std::exp(-(at - 0.12f) / 0.5f) * n.Range(0.3f, 1.0f);
    AddGrain(s, Frames(at), n.Range(0.002f, 0.006f), n.Range(3000, 8000), 1.2f, level, n);
  }
  Saturate(s, 2.0f);
  FinishOneShot(s, 0.85f);
  return s;
}

Samples FireballLaunch() {
  Noise n(707);
  Samples s(static_cast<size_t>(Frames(1.4f)));
  Svf f;
  SmoothRandom flicker(708, 18.0f);
  for (size_t i = 0; i < s.size(); ++i) {
    float t = TimeOf(static_cast<int>(i));
    float env = AttackDecay(t, 0.06f, 0.45f);
    float hz = 300 + 1600 * SmoothStep(t / 0.35f) * std::exp(-t / 0.9f);
    float flame = 0.7f + 0.3f * flicker.Next();
    s[i] += env * flame * f.BandPass(n.Next(), hz, 1.2f) * 1.6f;
  }
  AddThump(s, 140, 55, 0.05f, 0.12f, 0.8f);
  AddCrackle(s, n, 1.0f, 30, 1200, 3500, 0.3f);
  FinishOneShot(s, 0.85f);
  return s;
}

Samples RocketWhoosh() {
  Noise n(808);
  Samples s(static_cast<size_t>(Frames(1.6f)));
  Svf f1, f2;
  Oscillator whine;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = TimeOf(static_cast<int>(i));
    float env = SmoothStep(t / 0.15f) * std::exp(-std::max(0.0f, t - 0.4f) / 0.45f);
    float hz = Lerp(600, 2800, SmoothStep(t / 0.6f));
    float roar = f1.BandPass(n.Next(), hz, 0.8f) + 0.6f * f2.LowPass(n.Next(), 400);
    // A faint falling whine like a passing engine.
    float tone = 0.12f * whine.Sine(Glide(t, 1400, 700, 0.5f));
    s[i] += env * (roar + tone);
  }
  FinishOneShot(s, 0.8f);
  return s;
}

}  // namespace rubble::synth
