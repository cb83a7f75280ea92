// Voices of the creatures: the monster's roar that turns into the hiss and
// crackle of its beam, the sandworm's burst, shriek and dive, and the
// tentacles' groan with wet lashes.
#include <algorithm>
#include <cmath>

#include "content/sounds/synth.h"

namespace rubble::synth {
using namespace dsp;

namespace {
// A noise burst under a falling low-pass with a pitched-down thump beneath,
// starting at `at` seconds: earth or stone giving way.
void AddBurst(Samples& s, Noise& n, float at, float bright, float decay, float gain) {
  Svf f1, f2;
  Oscillator thump;
  for (size_t i = static_cast<size_t>(Frames(at)); i < s.size(); ++i) {
    float t = TimeOf(static_cast<int>(i)) - at;
    float hz = Glide(t, bright, 180, 0.15f);
    float body = f2.LowPass(f1.LowPass(n.Next(), hz, 0.6f), hz, 0.6f);
    float low = thump.Sine(Glide(t, 90, 34, 0.12f));
    s[i] += gain * AttackDecay(t, 0.004f, decay) * (body + 0.8f * low);
  }
  for (int k = 0; k < 30; ++k) {  // stones and grit falling back
    float when = at + n.Range(0.05f, 1.2f);
    AddGrain(s, Frames(when), n.Range(0.01f, 0.03f), n.Range(400, 2200), 3.0f,
             0.12f * gain * std::exp(-(when - at) / 0.6f), n);
  }
}

// A throaty voice from `start` to `end`: a saw at `pitch(u)` through open
// vowel formants scaled by `formant`, with breath. u runs 0..1 over the span.
template <class Pitch>
void AddVoice(Samples& s, uint32_t seed, float start, float end, float formant, float gain,
              Pitch pitch) {
  Noise n(seed);
  SmoothRandom wander(seed + 1, 8.0f);
  Oscillator throat, rattle;
  Svf f1, f2, f3, chest1, chest2, breath;
  const float length = end - start;
  for (size_t i = static_cast<size_t>(Frames(start));
       i < s.size() && TimeOf(static_cast<int>(i)) < end; ++i) {
    float t = TimeOf(static_cast<int>(i)) - start;
    float u = t / length;
    float hz = pitch(u) * (1 + 0.05f * wander.Next());
    float growl = 0.65f + 0.35f * rattle.Sine(27.0f);
    float source = growl * throat.Saw(hz, 28) + 0.4f * breath.LowPass(n.Next(), 2400, 0.7f);
    float voice = f1.BandPass(source, 650 * formant, 5.0f) +
                  0.7f * f2.BandPass(source, 1100 * formant, 6.0f) +
                  0.35f * f3.BandPass(source, 2400 * formant, 8.0f);
    float chest = 0.5f * chest2.LowPass(chest1.LowPass(source, 280, 0.7f), 280, 0.7f);
    s[i] += gain * Window(t, 0.15f, length * 0.3f, length) * (voice + chest);
  }
}
}  // namespace

Samples MonsterBeam() {
  const float on = 1.3f, off = 4.3f, length = 4.9f;
  Noise n(3101);
  Samples s(static_cast<size_t>(Frames(length)));
  // The roar as it rears up, running on under the beam.
  AddVoice(s, 3102, 0, 2.4f, 1.0f, 1.0f,
           [](float u) { return 70 + 60 * std::sin(3.14159f * std::min(1.0f, u * 1.5f)); });
  // The beam: a searing hiss over a roaring rumble and a buzzing core.
  Svf hiss, rumble1, rumble2;
  Oscillator buzz, vibrato;
  SmoothRandom flicker(3103, 12.0f);
  for (size_t i = static_cast<size_t>(Frames(on)); i < s.size(); ++i) {
    float t = TimeOf(static_cast<int>(i));
    float env = Window(t - on, 0.08f, 0.6f, off + 0.6f - on);
    float sear = hiss.BandPass(n.Next(), 2200 + 600 * flicker.Next(), 1.2f);
    float roar = rumble2.LowPass(rumble1.LowPass(n.Next(), 260, 0.7f), 260, 0.7f);
    float core = buzz.Saw(62 + 3 * vibrato.Sine(7), 16);
    s[i] += env * (0.55f * sear + 1.3f * roar + 0.3f * core);
  }
  AddBurst(s, n, on, 3000, 0.25f, 0.8f);
  for (int k = 0; k < 140; ++k) {  // crackle of things burning away in it
    float at = n.Range(on, off);
    AddGrain(s, Frames(at), n.Range(0.004f, 0.012f), n.Range(1500, 5000), 2.0f,
             n.Range(0.05f, 0.2f), n);
  }
  FinishOneShot(s, 0.9f);
  return s;
}

Samples SandwormBurst() {
  const float breach = 0.28f, dive = 3.5f, length = 4.9f;
  Noise n(3201);
  Samples s(static_cast<size_t>(Frames(length)));
  // A rumble rising from below before it breaks out, and one as it burrows off.
  Svf low1, low2;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = TimeOf(static_cast<int>(i));
    float env = 0.8f * std::min(1.0f, t / breach) * std::exp(-std::max(0.0f, t - breach) / 0.5f) +
                0.7f * (t > dive ? std::exp(-(t - dive) / 0.6f) : 0.0f);
    s[i] += env * low2.LowPass(low1.LowPass(n.Next(), 120, 0.8f), 120, 0.8f) * 2.5f;
  }
  AddBurst(s, n, breach, 4000, 0.5f, 1.0f);
  // A rasping shriek at the top of the arch.
  AddVoice(s, 3202, 0.6f, 2.9f, 1.6f, 0.9f,
           [](float u) { return 150 + 110 * std::sin(3.14159f * u) + 30 * std::sin(40 * u); });
  AddBurst(s, n, dive, 2500, 0.6f, 0.8f);
  FinishOneShot(s, 0.9f);
  return s;
}

Samples TentacleGroan() {
  const float length = 5.8f;
  Noise n(3301);
  SmoothRandom wah(3302, 0.7f), swell(3303, 1.5f);
  Samples s(static_cast<size_t>(Frames(length)));
  Oscillator deep, sub, beat;
  Svf mouth, air;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = TimeOf(static_cast<int>(i));
    // A huge slow groan whose vowel wanders, a sub beneath, air moving.
    float hz = 44 + 8 * std::sin(0.9f * t) + 3 * beat.Sine(0.4f);
    float tone = deep.Saw(hz, 24);
    float vowel = mouth.BandPass(tone, 260 + 180 * (0.5f + 0.5f * wah.Next()), 3.0f);
    float gust = air.LowPass(n.Next(), 500 + 300 * swell.Next(), 0.7f);
    s[i] =
        Window(t, 0.8f, 1.5f, length) * (1.2f * vowel + 0.5f * sub.Sine(hz * 0.5f) + 0.4f * gust);
  }
  for (int k = 0; k < 26; ++k) {  // wet lashes and squelches
    float at = n.Range(0.5f, length - 0.6f);
    AddGrain(s, Frames(at), n.Range(0.06f, 0.16f), n.Range(180, 700), 6.0f, n.Range(0.2f, 0.5f), n);
  }
  FinishOneShot(s, 0.85f);
  return s;
}

}  // namespace rubble::synth
