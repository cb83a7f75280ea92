// The weather's ambient loops, quiet beds under the game's events: filtered
// noise with slow random swells, every one a seamless loop.
#include <algorithm>
#include <cmath>

#include "content/sounds/synth.h"

namespace rubble::synth {
using namespace dsp;

namespace {
// A loop of `length` seconds: `fill` writes length plus the crossfade.
template <class F>
Samples Loop(float length, float crossfade, float peak, F fill) {
  Samples s(static_cast<size_t>(Frames(length) + Frames(crossfade)));
  fill(s);
  FinishLoop(s, Frames(crossfade), peak, Fade::EqualPower);
  return s;
}
}  // namespace

// Steady rain: a soft hiss on roofs and streets, and drops patting close by.
Samples RainLoop() {
  return Loop(5.0f, 0.6f, 0.6f, [](Samples& s) {
    Noise n(2101);
    SmoothRandom swell(2102, 0.3f);
    Svf hiss, soften;
    for (size_t i = 0; i < s.size(); ++i) {
      float g = 0.8f + 0.2f * swell.Next();
      s[i] = g * soften.LowPass(hiss.HighPass(n.Next(), 700), 6000);
    }
    const int drops = static_cast<int>(s.size() / static_cast<size_t>(Frames(1)) * 90);
    for (int k = 0; k < drops; ++k)
      AddGrain(s, static_cast<int>(n.Range(0, static_cast<float>(s.size() - 1))),
               n.Range(0.003f, 0.01f), n.Range(1500, 5000), 2.5f, n.Range(0.1f, 0.45f), n);
  });
}

// Storm wind: low gusts that rise and fall, with a moan in the strongest.
Samples StormWind() {
  return Loop(5.5f, 0.8f, 0.6f, [](Samples& s) {
    Noise n(2201);
    SmoothRandom gust(2202, 0.25f), moan(2203, 0.18f);
    Svf lp1, lp2, howl;
    for (size_t i = 0; i < s.size(); ++i) {
      float x = n.Next();
      float g = std::clamp(0.55f + 0.55f * gust.Next(), 0.15f, 1.2f);
      float body = lp2.LowPass(lp1.LowPass(x, 380 + 260 * g, 0.6f), 900, 0.6f);
      float cry = howl.BandPass(x, 420 + 160 * moan.Next(), 9.0f) * g * g;
      s[i] = g * body + 0.5f * cry;
    }
  });
}

// A quiet city far off: a low hum of traffic with slow swells, and now and
// then a car passing in the distance.
Samples CityBed() {
  return Loop(5.8f, 0.8f, 0.6f, [](Samples& s) {
    Noise n(2301);
    SmoothRandom swell(2302, 0.2f);
    Svf lp1, lp2, air;
    for (size_t i = 0; i < s.size(); ++i) {
      float x = n.Next();
      float g = 0.8f + 0.2f * swell.Next();
      s[i] = g * (lp2.LowPass(lp1.LowPass(x, 260, 0.7f), 260, 0.7f) +
                  0.12f * air.BandPass(x, 1800, 0.5f));
    }
    // Passing cars: a band of noise that swells and fades over two seconds.
    for (float at : {0.6f, 2.6f, 4.2f}) {
      Svf car;
      int start = Frames(at);
      float hz = n.Range(500, 800);
      for (int i = 0; i < Frames(2.2f) && start + i < static_cast<int>(s.size()); ++i) {
        float t = TimeOf(i);
        float env = std::sin(Pi * t / 2.2f);
        s[static_cast<size_t>(start + i)] += 0.5f * env * env * car.BandPass(n.Next(), hz, 1.5f);
      }
    }
  });
}

// The moon colony: air handlers and a mains hum behind sealed walls.
Samples ColonyHum() {
  return Loop(4.0f, 0.5f, 0.6f, [](Samples& s) {
    Noise n(2401);
    SmoothRandom drift(2402, 0.3f);
    Svf vent;
    Oscillator mains, second;
    for (size_t i = 0; i < s.size(); ++i) {
      float d = drift.Next();
      s[i] = 0.5f * vent.LowPass(n.Next(), 420 + 60 * d, 0.8f) + 0.25f * mains.Sine(60) +
             0.12f * second.Sine(120);
    }
  });
}

}  // namespace rubble::synth
