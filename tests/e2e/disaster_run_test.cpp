#include <gtest/gtest.h>

#include "e2e/game_run.h"
#include "e2e/run_stats.h"
#include "support/temp_dir.h"

namespace rubble {
namespace {

// The disasters played headless through the real game, read back from the
// per-frame stats.
class DisasterRun : public ::testing::Test {
 protected:
  std::vector<test::StatsRow> Run(const std::string& script, int frames, const char* city) {
    auto stats = dir.path() / "stats.csv";
    int rc = test::RunGame(dir.path(), script, frames, "--headless",
                           {"--seed", "7", "--city", city, "--stats", stats.string()});
    EXPECT_EQ(rc, 0);
    return test::ReadStats(stats);
  }
  test::TempDir dir;
};

struct CityCase {
  const char* city;
  const char* tap;
};

class EarthquakeRun : public DisasterRun, public ::testing::WithParamInterface<CityCase> {};

TEST_P(EarthquakeRun, ShakesTheStoreysAwakeAndCracksSome) {
  auto rows = Run(std::string("10 select EarthQuake\n20 tap ") + GetParam().tap + "\n", 20 + 330,
                  GetParam().city);
  ASSERT_EQ(rows.size(), 350u);
  EXPECT_EQ(rows[15]["active_bodies"], 0);  // the city stands asleep before
  EXPECT_EQ(rows[15]["blocks_shattered"], 0);
  EXPECT_GT(rows[20 + 60]["active_bodies"], 10);  // a second in, the storeys rock
  EXPECT_GT(rows.back()["blocks_shattered"], 0);
}

INSTANTIATE_TEST_SUITE_P(Cities, EarthquakeRun,
                         ::testing::Values(CityCase{"0", "640 400"}, CityCase{"9", "640 300"}),
                         [](const auto& info) { return std::string("city") + info.param.city; });

}  // namespace
}  // namespace rubble
