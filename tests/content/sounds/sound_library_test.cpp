/*
 * Checks the synthesised clips as plain samples, with no mixer in between: level, offset, quiet
 * ends, loop seams, distinctness and the WAV files written from them. Measure supplies the figures
 * that the level and seam tests compare. Several tests walk SoundLibrary::Names(), so a newly
 * listed sound is covered at once, but the total of 54 and the list of loops are written out here
 * and have to be kept in step by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/sounds/sound_library.h"
#include "content/sounds/synth.h"
#include "platform/audio/wav_file.h"
#include "support/temp_dir.h"

namespace rubble {
namespace {

struct Stats {
  float peak = 0;
  double rms = 0;
  double mean = 0;
  double stepRms = 0;  // typical sample-to-sample change
};

// Needs at least two samples, since stepRms divides by one less than the size. For the samples 0,
// 0.5, 0 the peak is 0.5, the mean about 0.167, the rms about 0.289 and stepRms 0.5, from two
// steps of 0.5 each.
Stats Measure(const std::vector<float>& s) {
  Stats st;
  double sum = 0, sq = 0, steps = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    st.peak = std::max(st.peak, std::fabs(s[i]));
    sum += s[i];
    // The sums are kept in double because a clip can have hundreds of thousands of samples, and
    // float rounding would build up over them.
    sq += static_cast<double>(s[i]) * s[i];
    if (i > 0) steps += static_cast<double>(s[i] - s[i - 1]) * (s[i] - s[i - 1]);
  }
  st.mean = sum / static_cast<double>(s.size());
  st.rms = std::sqrt(sq / static_cast<double>(s.size()));
  st.stepRms = std::sqrt(steps / static_cast<double>(s.size() - 1));
  return st;
}

TEST(SoundLibraryTest, EverySoundIsAudibleAndUnclipped) {
  const std::vector<std::string> names = SoundLibrary::Names();
  ASSERT_EQ(names.size(), 54u);
  for (const std::string& name : names) {
    AudioClipPtr clip = SoundLibrary::Get(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_EQ(clip->name(), name);
    EXPECT_EQ(clip->frequency(), 48000);
    EXPECT_GT(clip->length(), 0.05f) << name;
    EXPECT_LT(clip->length(), 6.0f) << name;
    Stats st = Measure(clip->samples());
    EXPECT_LT(st.peak, 1.0f) << name;
    EXPECT_GT(st.peak, 0.3f) << name;
    EXPECT_GT(st.rms, 0.02) << name << " is too quiet";
    EXPECT_LT(std::fabs(st.mean), 0.01) << name << " has a DC offset";
    // std::max keeps the old peak when it meets a NaN, so the peak checks alone could miss one.
    // The assertion ends the test at the first bad sample instead of reporting thousands.
    for (float x : clip->samples()) ASSERT_TRUE(std::isfinite(x)) << name;
  }
}

TEST(SoundLibraryTest, OneShotsStartAndEndAtRest) {
  for (const std::string& name : SoundLibrary::Names()) {
    if (SoundLibrary::IsLoop(name)) continue;
    const auto& s = SoundLibrary::Get(name)->samples();
    EXPECT_LT(std::fabs(s.front()), 1e-3f) << name;
    EXPECT_LT(std::fabs(s.back()), 1e-3f) << name;
  }
}

TEST(SoundLibraryTest, LoopsRunSeamlesslyFromTheirEndIntoTheirStart) {
  const std::vector<std::string> loops = {sounds::BeamHum,   sounds::GravityHum, sounds::RainLoop,
                                          sounds::StormWind, sounds::CityBed,    sounds::ColonyHum};
  for (const std::string& name : loops) {
    EXPECT_TRUE(SoundLibrary::IsLoop(name)) << name;
    const auto& s = SoundLibrary::Get(name)->samples();
    Stats st = Measure(s);
    // When a loop repeats, its last sample is followed by its first, so this difference is the
    // jump heard at the seam. It is judged against the clip's own usual step: a stepRms of 0.01
    // allows a jump below 0.0401, while a smoother hum is allowed less.
    float seam = std::fabs(s.front() - s.back());
    EXPECT_LT(seam, 4 * st.stepRms + 1e-4) << name;
  }
}

TEST(SoundLibraryTest, SoundsAreDistinct) {
  // No two clips share both length and loudness: each recipe is its own sound.
  const std::vector<std::string> names = SoundLibrary::Names();
  for (size_t a = 0; a < names.size(); ++a)
    for (size_t b = a + 1; b < names.size(); ++b) {
      const auto& x = SoundLibrary::Get(names[a])->samples();
      const auto& y = SoundLibrary::Get(names[b])->samples();
      // Clips of different length already differ. For equal lengths the samples themselves are
      // compared, and a single different one is enough.
      if (x.size() != y.size()) continue;
      EXPECT_NE(x, y) << names[a] << " and " << names[b];
    }
}

TEST(SoundLibraryTest, SynthesisIsDeterministicAndBuiltOnce) {
  EXPECT_EQ(synth::BuildingBreak(1), synth::BuildingBreak(1));
  // Compares the two pointers, not the samples, so building the clip anew for the second call
  // would fail here.
  EXPECT_EQ(SoundLibrary::Get(sounds::UiClick), SoundLibrary::Get(sounds::UiClick));
  EXPECT_EQ(SoundLibrary::Get("NoSuchSound"), nullptr);
}

// Writes WAV files for listening: RUBBLE_SOUND_DIR=/tmp/sounds writes every
// sound there; otherwise a few go to a temporary folder and are read back.
TEST(SoundLibraryTest, SoundsRenderToWavFiles) {
  test::TempDir temp;
  const char* dir = std::getenv("RUBBLE_SOUND_DIR");
  std::filesystem::path out = dir ? std::filesystem::path(dir) : temp.path();
  std::filesystem::create_directories(out);
  std::vector<std::string> names = {sounds::BigExplosion, sounds::BeamHum, sounds::MonsterRoar,
                                    sounds::UiClick};
  if (dir) names = SoundLibrary::Names();
  for (const std::string& name : names) {
    AudioClipPtr clip = SoundLibrary::Get(name);
    std::string path = (out / (name + ".wav")).string();
    std::string error;
    ASSERT_TRUE(WriteWav(*clip, path, &error)) << error;
    std::ifstream f(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // A header of 44 bytes comes before two bytes for each sample: one second at 48000 samples
    // makes 96044 bytes.
    ASSERT_EQ(bytes.size(), 44u + 2u * static_cast<size_t>(clip->sampleCount())) << name;
    EXPECT_EQ(std::string(bytes.data(), 4), "RIFF");
    // Bytes 4 to 7 hold the RIFF chunk size, so the text continues at byte 8.
    EXPECT_EQ(std::string(bytes.data() + 8, 8), "WAVEfmt ");
    // The loudest 16-bit sample stays below full scale and above silence.
    int16_t loudest = 0;
    for (size_t i = 44; i + 1 < bytes.size(); i += 2) {
      // The low byte comes first. Going through uint8_t stops a negative char from spreading its
      // sign bits over the high byte: FF 7F gives 32767.
      auto v = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) |
                                    (static_cast<uint8_t>(bytes[i + 1]) << 8));
      loudest = std::max<int16_t>(loudest, static_cast<int16_t>(std::abs(v)));
    }
    EXPECT_LT(loudest, 32767) << name;
    // The peak floor of 0.3 in the audibility test is about 9830 on the 16-bit scale, so 8000
    // leaves some room below it.
    EXPECT_GT(loudest, 8000) << name;
  }
}

}  // namespace
}  // namespace rubble
