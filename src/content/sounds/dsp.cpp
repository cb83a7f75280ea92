/*
 * Turns seeded noise and phase counters into sample buffers, and finishes those buffers for
 * playback. Generators and filters keep their state between calls, so each instance serves one
 * voice and is stepped once per output sample. The Add functions mix into a buffer that already
 * has its full length and drop what would run past its end. One finishing step comes last, since
 * it sets the final peak.
 */
#include "content/sounds/dsp.h"

#include <algorithm>
#include <cmath>

namespace rubble::dsp {

// The shifts never turn a nonzero state into zero, and the constructor replaces a zero seed, so
// the sequence cannot get stuck.
float Noise::Next() {
  _state ^= _state << 13;
  _state ^= _state >> 17;
  _state ^= _state << 5;
  return static_cast<float>(_state) * (2.0f / 4294967295.0f) - 1.0f;
}

SmoothRandom::SmoothRandom(uint32_t seed, float rate)
    : _noise(seed), _period(std::max(1, static_cast<int>(SampleRate / rate))) {
  _from = _noise.Next();
  _to = _noise.Next();
}

float SmoothRandom::Next() {
  // The old target becomes the new start, so the curve has no jump. A rate of 0.25 gives a period
  // of 192000 samples, or four seconds.
  if (_count >= _period) {
    _from = _to;
    _to = _noise.Next();
    _count = 0;
  }
  float u = static_cast<float>(_count++) / static_cast<float>(_period);
  return Lerp(_from, _to, SmoothStep(u));
}

float OnePole::LowPass(float x, float cutoffHz) {
  if (std::fabs(cutoffHz - _hz) > 0.002f * cutoffHz) {  // sweeps move in 0.2% steps
    _hz = cutoffHz;
    _a = 1.0f - std::exp(-TwoPi * cutoffHz / SampleRate);
  }
  _y += _a * (x - _y);
  return _y;
}

Svf::Out Svf::Process(float x, float cutoffHz, float q) {
  // _hz starts at -1, so the first call computes the coefficient. It then moves only on a
  // recompute, so a slow sweep still adds up: from 1000 Hz, the next update comes about 2 Hz away.
  if (std::fabs(cutoffHz - _hz) > 0.002f * cutoffHz) {  // sweeps move in 0.2% steps
    _hz = cutoffHz;
    // The tangent grows without bound towards half the sample rate, hence the cap at 21600 Hz.
    _g = std::tan(Pi * std::clamp(cutoffHz, 10.0f, SampleRate * 0.45f) / SampleRate);
  }
  const float g = _g;
  float k = 1.0f / std::max(q, 0.05f);
  float a1 = 1.0f / (1.0f + g * (g + k));
  float a2 = g * a1;
  float a3 = g * a2;
  float v3 = x - _ic2;
  float v1 = a1 * _ic1 + a2 * v3;
  float v2 = _ic2 + a2 * _ic1 + a3 * v3;
  _ic1 = 2 * v1 - _ic1;
  _ic2 = 2 * v2 - _ic2;
  return {v2, v1, x - k * v1 - v2};
}

float Oscillator::Advance(float hz) {
  float p = _phase;
  _phase += hz / SampleRate;
  // Subtracting the floor keeps the phase in [0, 1), which preserves float precision in long
  // sounds.
  _phase -= std::floor(_phase);
  return p;
}

float Oscillator::Sine(float hz) {
  return std::sin(TwoPi * Advance(hz));
}

float Oscillator::Saw(float hz, int harmonics) {
  float p = Advance(hz);
  float s = 0;
  for (int n = 1; n <= harmonics; ++n)
    s += std::sin(TwoPi * p * static_cast<float>(n)) / static_cast<float>(n);
  return s * 0.6f;
}

float AttackDecay(float t, float attack, float tau) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}

float Glide(float t, float a, float b, float tau) {
  return b + (a - b) * std::exp(-t / tau);
}

float Window(float t, float in, float out, float length) {
  if (t < 0 || t > length) return 0;
  float w = 1;
  if (in > 0 && t < in) w = t / in;
  if (out > 0 && t > length - out) w = std::min(w, (length - t) / out);
  return w;
}

float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

float SmoothStep(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

void AddBlast(Samples& s, Noise& n, float bright, float dark, float sweepTau, float decay,
              float gain, float q, float attack) {
  Svf f1, f2;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = TimeOf(static_cast<int>(i));
    float hz = Glide(t, bright, dark, sweepTau);
    float x = f2.LowPass(f1.LowPass(n.Next(), hz, q), hz, q);
    s[i] += gain * AttackDecay(t, attack, decay) * x;
  }
}

void AddThump(Samples& s, float from, float to, float glideTau, float decay, float gain,
              float attack) {
  Oscillator o;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = TimeOf(static_cast<int>(i));
    s[i] += gain * AttackDecay(t, attack, decay) * o.Sine(Glide(t, from, to, glideTau));
  }
}

// `start` must not be negative, as only the upper end is checked. Each frame written draws once
// from the shared noise, so changing a grain's length alters everything drawn after it.
void AddGrain(Samples& out, int start, float length, float hz, float q, float gain, Noise& noise) {
  Svf f, darken;
  int n = Frames(length);
  for (int i = 0; i < n && start + i < static_cast<int>(out.size()); ++i) {
    float t = TimeOf(i);
    // Tapered to zero at its end so the grain never clicks off.
    float env = AttackDecay(t, 0.001f, length * 0.3f) * (1.0f - t / length);
    // A low-pass after the band-pass steepens the upper skirt: thuds, not clicks.
    float x = darken.LowPass(f.BandPass(noise.Next(), hz, q), hz * 2.0f);
    out[static_cast<size_t>(start + i)] += gain * env * x;
  }
}

namespace {
void Normalize(Samples& s, float peak) {
  float m = 0;
  for (float x : s) m = std::max(m, std::fabs(x));
  // Silence stays as it is, avoiding a division by zero.
  if (m <= 0) return;
  float k = peak / m;
  for (float& x : s) x *= k;
}
}  // namespace

// With drive 2.5, a sample at a tenth of the peak goes in as 0.25 and comes out near 0.245, while
// the peak is held to about 0.987.
void Saturate(Samples& s, float drive) {
  Normalize(s, drive);
  for (float& x : s) x = std::tanh(x);
}

void FinishOneShot(Samples& s, float peak) {
  // DC blocker: y = x - x1 + r * y1, corner near 10 Hz.
  float x1 = 0, y1 = 0;
  const float r = 0.9987f;
  for (float& x : s) {
    float y = x - x1 + r * y1;
    x1 = x;
    y1 = y;
    x = y;
  }
  int in = std::min(Frames(0.001f), static_cast<int>(s.size()));
  for (int i = 0; i < in; ++i)
    s[static_cast<size_t>(i)] *= static_cast<float>(i) / static_cast<float>(in);
  int out = std::min(Frames(0.01f), static_cast<int>(s.size()));
  for (int i = 0; i < out; ++i)
    s[s.size() - 1 - static_cast<size_t>(i)] *= static_cast<float>(i) / static_cast<float>(out);
  // Scaling comes last because the DC blocker and the fades both change the peak.
  Normalize(s, peak);
}

// `crossfade` must be smaller than the buffer, or the unsigned length reaches zero or wraps.
void FinishLoop(Samples& s, int crossfade, float peak, Fade fade) {
  const size_t length = s.size() - static_cast<size_t>(crossfade);
  for (int i = 0; i < crossfade; ++i) {
    float w = (static_cast<float>(i) + 0.5f) / static_cast<float>(crossfade);
    float in = fade == Fade::Linear ? w : std::sin(0.5f * Pi * w);
    float out = fade == Fade::Linear ? 1 - w : std::cos(0.5f * Pi * w);
    size_t k = static_cast<size_t>(i);
    // At k = 0 this is almost purely s[length], the sample that originally followed s[length - 1],
    // so the wrap is continuous.
    s[k] = s[k] * in + s[length + k] * out;
  }
  s.resize(length);
  double mean = 0;
  for (float x : s) mean += x;
  mean /= static_cast<double>(s.size());
  // Subtracting one constant shifts both ends equally and keeps the join intact.
  for (float& x : s) x -= static_cast<float>(mean);
  Normalize(s, peak);
}

}  // namespace rubble::dsp
