#include <gtest/gtest.h>

#include "e2e/scripted_run.h"
#include "presentation/flash_limiter.h"

namespace rubble {
namespace {

struct CityCase {
  const char* city;
  const char* tap;
};

// The disasters played headless through the real game in a city, read back
// from the per-frame stats.
class DisasterRun : public test::ScriptedRun, public ::testing::WithParamInterface<CityCase> {
 protected:
  std::vector<Row> Play(const std::string& script, int frames) {
    EXPECT_EQ(Run(script, frames, {"--city", GetParam().city}), 0);
    return Rows();
  }
  std::string Tap() const { return std::string(" tap ") + GetParam().tap + "\n"; }
};

std::string CityName(const ::testing::TestParamInfo<CityCase>& info) {
  return std::string("city") + info.param.city;
}
// A side-view city and the 3D city, each tapped in the middle of the view.
const auto kCities = ::testing::Values(CityCase{"0", "640 400"}, CityCase{"9", "640 300"});

using EarthquakeRun = DisasterRun;

TEST_P(EarthquakeRun, ShakesTheStoreysAwakeAndCracksSome) {
  auto rows = Play("10 select EarthQuake\n20" + Tap(), 20 + 330);
  ASSERT_EQ(rows.size(), 350u);
  EXPECT_EQ(rows[15].awakeBesidesTraffic(), 0);  // the city stands asleep before
  EXPECT_EQ(rows[15]["blocks_shattered"], 0);
  EXPECT_GT(rows[20 + 60].awakeBesidesTraffic(), 10);  // a second in, the storeys rock
  EXPECT_GT(rows.back()["blocks_shattered"], 0);
}
INSTANTIATE_TEST_SUITE_P(Cities, EarthquakeRun, kCities, CityName);

using LightningRun = DisasterRun;

TEST_P(LightningRun, StrikesShatterTheStoreysUnderThemAndThrowTheirPieces) {
  // Three strikes across the middle of the city, 1.5 s apart.
  const bool side = std::string(GetParam().city) != "9";
  const char* at[3] = {"@-8,20,0", "@0,20,0", "@8,20,0"};
  const char* at3D[3] = {"@-10.5,18,-3.5", "@3.5,18,-3.5", "@10.5,18,3.5"};
  std::string script = "10 select Lightning\n";
  for (int i = 0; i < 3; ++i)
    script += std::to_string(20 + 90 * i) + " tap " + (side ? at[i] : at3D[i]) + "\n";
  auto rows = Play(script, 20 + 200);
  EXPECT_EQ(rows[19]["blocks_shattered"], 0);
  EXPECT_GT(rows.back()["blocks_shattered"], 0);
  EXPECT_GT(rows.back().awakeBesidesTraffic(), 0);
}
INSTANTIATE_TEST_SUITE_P(Cities, LightningRun, kCities, CityName);

using HurricaneRun = DisasterRun;

TEST_P(HurricaneRun, GustsSweepTheStreetInARainstormAfterACalmSecond) {
  auto rows = Play("10 select Hurricane\n20" + Tap(), 20 + 330);
  EXPECT_EQ(rows[19].awakeBesidesTraffic(), 0);
  EXPECT_EQ(rows[20 + 50].awakeBesidesTraffic(), 0);  // the first second is calm
  EXPECT_GT(rows[20 + 200].awakeBesidesTraffic(), 5);
  EXPECT_GT(rows[20 + 200]["particles"], rows[19]["particles"] + 200);  // rain, cloud, dust
}
INSTANTIATE_TEST_SUITE_P(Cities, HurricaneRun, kCities, CityName);

using TornadoRun = DisasterRun;

TEST_P(TornadoRun, TheFunnelTearsUpTheStoreysAroundItsFoot) {
  auto rows = Play("10 select Tornado\n20 tap @0,20,0\n", 20 + 240);
  EXPECT_EQ(rows[19]["blocks_shattered"], 0);
  EXPECT_GT(rows.back()["blocks_shattered"], 2);
  EXPECT_GT(rows.back().awakeBesidesTraffic(), 10);
}
INSTANTIATE_TEST_SUITE_P(Cities, TornadoRun, kCities, CityName);

using TsunamiRun = DisasterRun;

TEST_P(TsunamiRun, AWaveRunsInFromTheWestAndBreaksTheStoreysInItsWay) {
  auto rows = Play("10 select Tsunami\n20" + Tap(), 20 + 300);
  EXPECT_EQ(rows[19]["blocks_shattered"], 0);
  // Its crest reaches the harbour's first storeys (x about -25) some 2.5 s in.
  if (std::string(GetParam().city) == "3") {
    EXPECT_EQ(rows[20 + 60]["blocks_shattered"], 0);
  }
  EXPECT_GT(rows.back()["blocks_shattered"], 2);
}
INSTANTIATE_TEST_SUITE_P(Cities, TsunamiRun,
                         ::testing::Values(CityCase{"3", "640 400"}, CityCase{"9", "640 300"}),
                         CityName);

// The settings page's switch for fewer flashes, reached by name.
using FlashSetting = test::ScriptedRun;
TEST_F(FlashSetting, FewerFlashesIsASwitchTheMenuCanSet) {
  ASSERT_EQ(Run("5 call SetReduceFlashes 1\n", 10), 0);
  EXPECT_TRUE(FlashLimiter::_reduceFlashes);
}

}  // namespace
}  // namespace rubble
