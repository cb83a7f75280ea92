#pragma once
#include <cstdint>
#include <vector>

// Small building blocks for the synthesized sounds: a seeded noise source,
// filters whose cutoff may change every sample, envelopes, and the finishing
// steps every clip goes through (DC removal, edge fades, peak normalization,
// seamless loop points). Everything is deterministic for a given seed.
namespace rubble::dsp {

constexpr float SampleRate = 48000.0f;
constexpr float Pi = 3.14159265358979f;
constexpr float TwoPi = 2.0f * Pi;

using Samples = std::vector<float>;

inline int Frames(float seconds) {
  return static_cast<int>(seconds * SampleRate);
}
inline float TimeOf(int i) {
  return static_cast<float>(i) / SampleRate;
}

// White noise in [-1, 1] (xorshift32).
class Noise {
 public:
  explicit Noise(uint32_t seed) : _state(seed ? seed : 0x9e3779b9u) {}
  float Next();
  // Uniform in [lo, hi].
  float Range(float lo, float hi) { return lo + (hi - lo) * (Next() * 0.5f + 0.5f); }

 private:
  uint32_t _state;
};

// A value wandering smoothly in [-1, 1]: a fresh random target `rate` times
// a second, eased towards. Drives gusts, rolls, jolts and unsteady pitch.
class SmoothRandom {
 public:
  SmoothRandom(uint32_t seed, float rate);
  float Next();

 private:
  Noise _noise;
  int _period;
  int _count = 0;
  float _from, _to;
};

// One-pole low-pass; cheap smoothing of noise into rumble.
class OnePole {
 public:
  float LowPass(float x, float cutoffHz);
  float HighPass(float x, float cutoffHz) { return x - LowPass(x, cutoffHz); }

 private:
  float _y = 0;
  float _hz = -1, _a = 0;  // coefficient cached for a steady cutoff
};

// State-variable filter (trapezoidal), stable under fast cutoff sweeps.
class Svf {
 public:
  struct Out {
    float low, band, high;
  };
  Out Process(float x, float cutoffHz, float q);
  float LowPass(float x, float hz, float q = 0.707f) { return Process(x, hz, q).low; }
  float BandPass(float x, float hz, float q) { return Process(x, hz, q).band; }
  float HighPass(float x, float hz, float q = 0.707f) { return Process(x, hz, q).high; }

 private:
  float _ic1 = 0, _ic2 = 0;
  float _hz = -1, _g = 0;  // coefficient cached for a steady cutoff
};

// Sine oscillator whose frequency may change every sample.
class Oscillator {
 public:
  explicit Oscillator(float phase = 0) : _phase(phase) {}
  float Sine(float hz);
  // Saw made of its first `harmonics` partials: mellower the fewer there are.
  float Saw(float hz, int harmonics);
  // Returns the phase (in cycles) and then advances it by one sample at `hz`;
  // for phase-modulation voices.
  float Advance(float hz);

 private:
  float _phase;  // in cycles, [0, 1)
};

// 0 -> 1 over `attack`, then exp(-t / tau).
float AttackDecay(float t, float attack, float tau);
// Exponential glide from a to b with time constant tau.
float Glide(float t, float a, float b, float tau);
// Linear fade in over `in`, hold, fade out over `out` ending at `length`.
float Window(float t, float in, float out, float length);
float Lerp(float a, float b, float t);
float SmoothStep(float t);

// A short decaying noise grain (debris, sparks, bubbles) mixed into `out`.
void AddGrain(Samples& out, int start, float length, float hz, float q, float gain, Noise& noise);
// Noise body of a blast mixed into `s`: a two-pole low-pass of resonance `q`
// whose cutoff sweeps from `bright` down to `dark`.
void AddBlast(Samples& s, Noise& n, float bright, float dark, float sweepTau, float decay,
              float gain, float q = 0.6f, float attack = 0.004f);
// A sine whose pitch falls from `from` to `to`, mixed into `s`: the
// chest-hit of an explosion, the knock of an impact.
void AddThump(Samples& s, float from, float to, float glideTau, float decay, float gain,
              float attack = 0.003f);

// Soft saturation (tanh) after scaling the peak to `drive`: tames the odd
// loud grain so a dense texture sounds fuller at the same peak.
void Saturate(Samples& s, float drive);
// DC blocker, 1 ms fade in, 10 ms fade out, scale to `peak`.
void FinishOneShot(Samples& s, float peak);
// `s` holds the loop plus `crossfade` extra frames: the tail is crossfaded
// into the head, the mean removed and the peak set, leaving a clip whose last
// sample runs into its first. Noise wants an equal-power fade; periodic
// (tonal) material a linear one, which keeps it exact.
enum class Fade { Linear, EqualPower };
void FinishLoop(Samples& s, int crossfade, float peak, Fade fade);

}  // namespace rubble::dsp
