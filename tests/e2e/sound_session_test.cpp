#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "e2e/game_run.h"
#include "support/temp_dir.h"

namespace rubble {
namespace {

// The summary's sound line of a headless run (no device: the mix is
// rendered as it would be heard).
struct SoundLine {
  double seconds = -1, peak = -1, rms = -1;
  long long fullScale = -1;
};

SoundLine PlayAndListen(const std::filesystem::path& dir, const std::string& script, int frames,
                        int city) {
  testing::internal::CaptureStdout();
  int rc = test::RunGame(dir, script, frames, "--headless",
                         {"--summary", "--seed", "2", "--city", std::to_string(city)});
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(rc, 0);
  SoundLine s;
  size_t at = out.find("sound: ");
  if (at == std::string::npos) {
    ADD_FAILURE() << "no sound line in\n" << out;
    return s;
  }
  EXPECT_EQ(
      std::sscanf(out.c_str() + at, "sound: %lf s  peak %lf  rms %lf  samples at full scale %lld",
                  &s.seconds, &s.peak, &s.rms, &s.fullScale),
      4)
      << out.substr(at);
  return s;
}

class SoundSession : public ::testing::TestWithParam<int> {
 protected:
  test::TempDir dir;
};

// Before anything happens the city is not silent: its weather's bed plays.
TEST_P(SoundSession, TheCitySoundsBeforeTheFirstShot) {
  SoundLine s = PlayAndListen(dir.path(), "", 60, GetParam());
  EXPECT_NEAR(s.seconds, 1.0, 0.05);
  EXPECT_GT(s.rms, 0.005);
  EXPECT_EQ(s.fullScale, 0);
}

// A button click, then blasts on top of one another: bomb, missile, meteor,
// lightning, cluster bomb and nuke among the cars. The limiter holds the
// pile at its ceiling and no sample reaches full scale.
TEST_P(SoundSession, ABusySessionNeverReachesFullScale) {
  const std::string script =
      "10 tap ui:Weather\n20 key Escape\n"
      "30 select Bomb\n40 tap 640 200\n"
      "100 select Missile\n110 drag 300 300 700 250 20\n"
      "200 select Meteor\n210 drag 900 500 600 250 20\n"
      "300 select Lightning\n310 tap 800 250\n"
      "400 select Clusterbomb\n410 tap 400 250\n"
      "500 select Nuke\n510 tap 640 200\n";
  SoundLine s = PlayAndListen(dir.path(), script, 720, GetParam());
  EXPECT_NEAR(s.seconds, 12.0, 0.1);
  EXPECT_GT(s.peak, 0.8);  // loud where it should be
  EXPECT_EQ(s.fullScale, 0);
}

INSTANTIATE_TEST_SUITE_P(Cities, SoundSession, ::testing::Values(0, 3, 9, 12));

}  // namespace
}  // namespace rubble
