// Hums, engines, alien craft, creatures and the interface: mostly tonal.
// Loops use frequencies and modulation rates that fit a whole number of
// cycles into the loop, so they repeat without a seam.
#include <algorithm>
#include <cmath>

#include "content/sounds/synth.h"

namespace rubble::synth {
using namespace dsp;

// Whole cycles fit the two seconds: 110 Hz makes 220, 165 Hz makes 330 and the 5 Hz vibrato 10.
// The vibrato's bends cancel out over its whole cycles, so the saws also return to their starting
// phase.
Samples BeamHum() {
  const float length = 2.0f;  // every rate below is a multiple of 0.5 Hz
  // Extra frames rendered past the loop's length, for FinishLoop to blend. The tones line up by
  // themselves, but the noise behind the sparks does not repeat, so it needs the overlap.
  const int fade = Frames(0.2f);
  Samples s(static_cast<size_t>(Frames(length) + fade));
  Oscillator base, fifth, shimmer, vibrato, tremolo;
  Noise n(2101);
  Svf crackle;
  for (size_t i = 0; i < s.size(); ++i) {
    float v = vibrato.Sine(5.0f);
    float hum = base.Saw(110.0f + 1.5f * v, 10);
    // The bend is scaled with the pitch (2.25/165 = 1.5/110), so this saw stays at 3:2 to the base
    // throughout the vibrato.
    float upper = 0.35f * fifth.Saw(165.0f + 2.25f * v, 6);
    float shine = 0.25f * shimmer.Sine(880.0f) * (0.6f + 0.4f * tremolo.Sine(3.0f));
    float sparks = 0.12f * crackle.BandPass(n.Next(), 3200, 4.0f);
    s[i] = hum + upper + shine + sparks;
  }
  FinishLoop(s, fade, 0.5f, Fade::Linear);
  return s;
}

Samples GravityHum() {
  const float length = 3.0f;  // rates are multiples of 1/3 Hz
  const int fade = Frames(0.25f);
  Samples s(static_cast<size_t>(Frames(length) + fade));
  Oscillator a, b, c, d, wub, slow;
  Noise n(2201);
  Svf air;
  for (size_t i = 0; i < s.size(); ++i) {
    // Two near-unison low tones beat slowly under a deep pulsing "wub".
    float pulse = 0.65f + 0.35f * wub.Sine(2.0f);
    // The first two tones make 165 and 166 cycles in three seconds, so they drift through exactly
    // one beat per loop. Any new detuning must also be a multiple of 1/3 Hz.
    float tone = a.Sine(55.0f) + 0.9f * b.Sine(55.0f + 1.0f / 3.0f) + 0.45f * c.Sine(110.0f) +
                 0.2f * d.Sine(165.0f);
    float sweep = 0.5f + 0.5f * slow.Sine(1.0f / 3.0f);
    // The sweep runs from 0 to 1 and back once per loop, moving the band between 180 and 400 Hz.
    float hiss = 0.35f * air.BandPass(n.Next(), 180 + 220 * sweep, 2.0f);
    s[i] = pulse * (tone + hiss);
  }
  FinishLoop(s, fade, 0.55f, Fade::Linear);
  return s;
}

Samples PortalWhoosh() {
  Noise n(2401);
  const float length = 1.7f;
  Samples s(static_cast<size_t>(Frames(length)));
  Svf f1, f2;
  Oscillator swirl, vib;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = TimeOf(static_cast<int>(i));
    float u = t / length;
    // Loudness peaks at u = 0.43, about 0.74 s, and reaches zero at u = 0.87, so the last 0.2 s is
    // silent.
    float env = std::sin(Pi * std::min(1.0f, u * 1.15f));
    // The sine of a rounded pi can land just below zero, which would flip the sign of the tail.
    env = std::max(env, 0.0f);
    // The band climbs from 250 to 2850 Hz and falls back, peaking at about 0.77 s, close to the
    // loudest moment.
    float hz = 250 + 2600 * std::sin(Pi * SmoothStep(u * 1.1f));
    float air = f1.BandPass(n.Next(), hz, 3.0f) + 0.5f * f2.BandPass(n.Next(), hz * 1.5f, 5.0f);
    float sing = 0.18f * swirl.Sine(Lerp(320, 960, SmoothStep(u)) + 30 * vib.Sine(9.0f));
    s[i] = env * (air + sing);
  }
  FinishOneShot(s, 0.8f);
  return s;
}

Samples UfoWarble() {
  const float length = 2.4f;
  Samples s(static_cast<size_t>(Frames(length)));
  Oscillator carrier, fifth, mod, vibrato, tremolo;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = TimeOf(static_cast<int>(i));
    float u = t / length;
    float centre = 520 + 240 * std::sin(Pi * u);
    // Carrier, modulator and upper voice all take their pitch from this value, so their ratios
    // hold while it swings 16% either way around a centre of 520 to 760 Hz.
    float hz = centre * (1 + 0.16f * vibrato.Sine(6.5f));
    float edge = 0.8f * mod.Sine(hz * 2.0f);  // a little FM for a metallic sheen
    float voice = std::sin(TwoPi * carrier.Advance(hz) + edge);
    float second = 0.3f * fifth.Sine(hz * 1.5f);
    float env = Window(t, 0.3f, 0.6f, length) * (0.8f + 0.2f * tremolo.Sine(13.0f));
    s[i] = env * (voice + second);
  }
  FinishOneShot(s, 0.45f);
  return s;
}

Samples UfoShot() {
  Noise n(2601);
  const float length = 0.5f;
  Samples s(static_cast<size_t>(Frames(length)));
  Oscillator carrier, mod;
  Svf zap;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = TimeOf(static_cast<int>(i));
    float hz = Glide(t, 2600, 170, 0.07f);
    // The modulation depth fades as the pitch drops: 2.5 at the start, about 0.9 after 0.1 s and
    // 0.3 after 0.2 s, so a harsh zap ends as a nearly plain tone.
    float index = 2.5f * std::exp(-t / 0.1f);
    float m = index * mod.Sine(hz * 0.5f);
    float tone = std::sin(TwoPi * carrier.Advance(hz) + m);
    float hiss = 0.3f * AttackDecay(t, 0.0005f, 0.02f) * zap.HighPass(n.Next(), 3000);
    s[i] = AttackDecay(t, 0.002f, 0.12f) * tone + hiss;
  }
  FinishOneShot(s, 0.7f);
  return s;
}

Samples FootstepThud() {
  Noise n(2701);
  Samples s(static_cast<size_t>(Frames(0.8f)));
  Oscillator body;
  Svf impact;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = TimeOf(static_cast<int>(i));
    s[i] += AttackDecay(t, 0.004f, 0.2f) * body.Sine(Glide(t, 78, 32, 0.06f));
    s[i] += 0.8f * AttackDecay(t, 0.002f, 0.035f) * impact.LowPass(n.Next(), 650, 0.8f);
  }
  for (int k = 0; k < 16; ++k) {  // loose bits jumping on the ground
    // Drawn first because the same time sets both the grain's place and its level: about 0.074 at
    // 0.04 s, down to 0.009 at 0.45 s.
    float at = n.Range(0.04f, 0.45f);
    AddGrain(s, Frames(at), n.Range(0.01f, 0.025f), n.Range(300, 1300), 3.0f,
             0.09f * std::exp(-at / 0.2f), n);
  }
  FinishOneShot(s, 0.9f);
  return s;
}

Samples MonsterRoar() {
  Noise n(2801);
  SmoothRandom wander(2802, 9.0f);
  const float length = 2.7f;
  Samples s(static_cast<size_t>(Frames(length)));
  Oscillator throat, rough;
  Svf f1, f2, f3, b1, b2, hiss;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = TimeOf(static_cast<int>(i));
    float u = t / length;
    // Pitch swells up and sags, with a wandering unsteadiness.
    float pitch = 78 + 55 * std::sin(Pi * std::min(1.0f, u * 1.4f)) - 20 * u;
    pitch *= 1 + 0.04f * wander.Next();
    // Swings between 0.4 and 1 and scales the saw alone, so the breath stays steady beneath the
    // rattle.
    float growl = 0.7f + 0.3f * rough.Sine(31.0f);  // the rattle in the throat
    float breath = 0.45f * hiss.LowPass(n.Next(), 2200, 0.7f);
    float source = growl * throat.Saw(pitch, 32) + breath;
    // "Aaargh" formants that close a little towards the end.
    float open = 1.0f - 0.35f * u;
    // The filters run side by side on one source, each with its own state. The lower two slide
    // down to 65% of their pitch, 700 to 455 Hz and 1150 to 748 Hz, while the third stays put.
    float voice = f1.BandPass(source, 700 * open, 5.0f) +
                  0.7f * f2.BandPass(source, 1150 * open, 6.0f) +
                  0.35f * f3.BandPass(source, 2500, 8.0f);
    // Two low-pass stages in series cut more steeply above 300 Hz than one would.
    float chest = 0.5f * b2.LowPass(b1.LowPass(source, 300, 0.7f), 300, 0.7f);
    s[i] = Window(t, 0.18f, 0.9f, length) * (voice + chest);
  }
  FinishOneShot(s, 0.9f);
  return s;
}

Samples UiClick() {
  Noise n(2901);
  Samples s(static_cast<size_t>(Frames(0.07f)));
  Oscillator a, b;
  Svf tick;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = TimeOf(static_cast<int>(i));
    // Three layers, the higher ones dying sooner: 7 ms, 3 ms, then 1 ms for the noise. The buffer
    // is ten times the longest decay, so the end is not cut short.
    s[i] = AttackDecay(t, 0.0005f, 0.007f) * a.Sine(1900) +
           0.4f * AttackDecay(t, 0.0003f, 0.003f) * b.Sine(3800) +
           0.3f * AttackDecay(t, 0.0002f, 0.001f) * tick.HighPass(n.Next(), 2000);
  }
  FinishOneShot(s, 0.45f);
  return s;
}

}  // namespace rubble::synth
