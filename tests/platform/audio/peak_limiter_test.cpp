#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio_test_util.h"
#include "platform/audio/peak_limiter.h"
#include "support/engine_fixture.h"

namespace rubble {
namespace {

float Sine(int i, float hz, float amplitude) {
  return amplitude * std::sin(2 * 3.14159265f * hz * static_cast<float>(i) / 48000);
}

TEST(PeakLimiterTest, BelowTheCeilingTheSignalPassesUntouched) {
  PeakLimiter limiter;
  for (int i = 0; i < 48000; ++i) {
    float x = Sine(i, 220, 0.85f);
    EXPECT_EQ(limiter.Process(x), x);
  }
  EXPECT_EQ(limiter.gain(), 1);
}

TEST(PeakLimiterTest, LoudPeaksStayUnderTheCeilingWithTheirShape) {
  PeakLimiter limiter;
  float peak = 0;
  for (int i = 0; i < 48000; ++i) {
    float y = limiter.Process(Sine(i, 90, 2.5f) + Sine(i, 170, 1.5f));
    peak = std::max(peak, std::fabs(y));
  }
  EXPECT_LE(peak, PeakLimiter::Ceiling + 1e-6f);
  EXPECT_GT(peak, 0.8f);  // held at the ceiling, not crushed far below it
}

TEST(PeakLimiterTest, TheGainHoldsSteadyThroughALoudToneAndRecoversAfterIt) {
  PeakLimiter limiter;
  int i = 0;
  for (; i < 24000; ++i) limiter.Process(Sine(i, 100, 2));  // half a second to settle
  // No pumping: over the next cycles the gain stays within a few percent.
  float lo = 1, hi = 0;
  for (; i < 48000; ++i) {
    limiter.Process(Sine(i, 100, 2));
    lo = std::min(lo, limiter.gain());
    hi = std::max(hi, limiter.gain());
  }
  EXPECT_NEAR(lo, PeakLimiter::Ceiling / 2, 0.01f);
  EXPECT_LT(hi / lo, 1.06f);
  // After the tone a quiet one comes back to full level within a second,
  // smoothly: the gain only ever rises.
  float last = limiter.gain();
  for (int k = 0; k < 48000; ++k, ++i) {
    limiter.Process(Sine(i, 440, 0.2f));
    EXPECT_GE(limiter.gain(), last);
    last = limiter.gain();
  }
  EXPECT_GT(last, 0.95f);
}

// Through the whole mixer: a pile of loud voices never reaches full scale.
class MixLimitTest : public test::EngineTest {
 protected:
  MixLimitTest()
      : mixer(engine->AddSystem<AudioMixer>(AudioMixerSettings{AudioDevice::Null, 16, 512})) {}
  AudioMixer& mixer;
};

TEST_F(MixLimitTest, TwelveFullScaleExplosionsAtOnceStayUnderTheCeiling) {
  std::vector<float> boom(48000);
  for (size_t i = 0; i < boom.size(); ++i)
    boom[i] = 0.9f * std::exp(-static_cast<float>(i) / 12000) * Sine(static_cast<int>(i), 60, 1);
  auto clip = AudioClip::Create("boom", boom);
  auto* source = SceneObject::Create("sfx")->AddComponent<AudioSource>();
  for (int k = 0; k < 12; ++k) source->PlayOneShot(clip);
  std::vector<float> out = test::Render(mixer, 48000);
  float peak = 0;
  for (float x : out) peak = std::max(peak, std::fabs(x));
  EXPECT_LE(peak, PeakLimiter::Ceiling + 1e-6f);
  EXPECT_GT(peak, 0.8f);
}

}  // namespace
}  // namespace rubble
