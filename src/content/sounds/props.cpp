// The props breaking: wood splintering, a drum going up, iron ringing,
// sheet steel crumpling, rock crumbling. Knocks and rings from sines, the
// rest from noise grains under filters.
#include <algorithm>
#include <cmath>

#include "content/sounds/synth.h"

namespace rubble::synth {
using namespace dsp;

namespace {
// A knock: a thump with a sharper attack, the body of an impact.
void AddKnock(Samples& s, float from, float to, float glideTau, float decay, float gain) {
  AddThump(s, from, to, glideTau, decay, gain, 0.002f);
}

// Inharmonic partials ringing out: struck metal.
void AddRing(Samples& s, const float* partials, int count, float decay, float gain) {
  for (int k = 0; k < count; ++k) {
    Oscillator o(0.17f * static_cast<float>(k));
    float d = decay / (1.0f + 0.5f * static_cast<float>(k));
    for (size_t i = 0; i < s.size(); ++i) {
      float t = TimeOf(static_cast<int>(i));
      s[i] += gain / (1.0f + 0.3f * static_cast<float>(k)) * AttackDecay(t, 0.001f, d) *
              o.Sine(partials[k]);
    }
  }
}

// `count` short grains in [lo, hi] Hz, denser early, over `span` seconds.
void AddGrains(Samples& s, Noise& n, int count, float span, float lo, float hi, float length,
               float gain) {
  for (int k = 0; k < count; ++k) {
    float u = n.Range(0, 1);
    float at = span * u * u;
    float level = gain * std::exp(-at / (0.45f * span)) * n.Range(0.3f, 1.0f);
    AddGrain(s, Frames(at), n.Range(0.4f, 1.0f) * length, n.Range(lo, hi), n.Range(1.5f, 4.0f),
             level, n);
  }
}
}  // namespace

Samples CrateBreak() {
  Noise n(3101);
  Samples s(static_cast<size_t>(Frames(1.0f)));
  // The first crack, the hollow box, then the splinters.
  Svf crack;
  for (int i = 0; i < Frames(0.04f); ++i)
    s[static_cast<size_t>(i)] +=
        1.3f * AttackDecay(TimeOf(i), 0.0005f, 0.01f) * crack.BandPass(n.Next(), 2400, 1.2f);
  AddKnock(s, 240, 150, 0.05f, 0.09f, 0.7f);
  AddGrains(s, n, 120, 0.6f, 900, 4200, 0.02f, 0.6f);
  Saturate(s, 2.0f);
  FinishOneShot(s, 0.8f);
  return s;
}

Samples BarrelBlast() {
  Noise n(3201);
  Samples s(static_cast<size_t>(Frames(1.8f)));
  // A bright, quick blast over a deep thump, and the drum's shell ringing.
  AddBlast(s, n, 6000, 300, 0.08f, 0.25f, 1, 0.7f, 0.002f);
  AddKnock(s, 130, 45, 0.06f, 0.2f, 0.9f);
  const float shell[] = {412, 979, 1530, 2210};
  AddRing(s, shell, 4, 0.35f, 0.08f);
  AddGrains(s, n, 40, 1.2f, 1800, 5500, 0.01f, 0.3f);
  FinishOneShot(s, 0.9f);
  return s;
}

Samples WreckingBallClang() {
  Noise n(3301);
  Samples s(static_cast<size_t>(Frames(2.2f)));
  // A heavy iron ball: a low, long ring over a dull thud.
  const float iron[] = {96, 263, 511, 838, 1254};
  AddRing(s, iron, 5, 1.2f, 0.22f);
  AddKnock(s, 90, 40, 0.08f, 0.18f, 0.9f);
  AddGrains(s, n, 30, 0.5f, 300, 1400, 0.03f, 0.25f);
  FinishOneShot(s, 0.85f);
  return s;
}

Samples ContainerCrunch() {
  Noise n(3401);
  Samples s(static_cast<size_t>(Frames(1.6f)));
  // Sheet steel buckling: resonant noise bursts that slide down, a boom of
  // the box, creaks.
  Svf body;
  SmoothRandom bend(3402, 9.0f);
  for (size_t i = 0; i < s.size(); ++i) {
    float t = TimeOf(static_cast<int>(i));
    float hz = 700 + 500 * bend.Next() - 250 * t;
    s[i] += 1.1f * AttackDecay(t, 0.004f, 0.35f) * body.BandPass(n.Next(), std::max(hz, 150.0f), 6);
  }
  AddKnock(s, 75, 38, 0.1f, 0.35f, 0.9f);
  const float panel[] = {183, 377, 742, 1190};
  AddRing(s, panel, 4, 0.5f, 0.07f);
  Saturate(s, 1.8f);
  FinishOneShot(s, 0.85f);
  return s;
}

Samples BeamClang() {
  Noise n(3501);
  Samples s(static_cast<size_t>(Frames(1.8f)));
  // A girder struck end on: bright partials ringing long.
  const float girder[] = {221, 613, 1197, 1978, 2950};
  AddRing(s, girder, 5, 0.9f, 0.2f);
  AddKnock(s, 160, 80, 0.04f, 0.1f, 0.6f);
  AddGrains(s, n, 20, 0.3f, 2000, 6000, 0.008f, 0.2f);
  FinishOneShot(s, 0.8f);
  return s;
}

Samples BoulderCrumble() {
  Noise n(3601);
  Samples s(static_cast<size_t>(Frames(1.7f)));
  // Rock splitting: a deep crack, then a fall of gravel.
  AddKnock(s, 70, 32, 0.1f, 0.28f, 1.0f);
  Svf crack;
  for (int i = 0; i < Frames(0.06f); ++i)
    s[static_cast<size_t>(i)] +=
        AttackDecay(TimeOf(i), 0.001f, 0.02f) * crack.BandPass(n.Next(), 1200, 1.0f);
  AddGrains(s, n, 260, 1.4f, 250, 2200, 0.03f, 0.55f);
  Saturate(s, 2.2f);
  FinishOneShot(s, 0.85f);
  return s;
}

}  // namespace rubble::synth
