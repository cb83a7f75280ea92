#include <gtest/gtest.h>

#include "e2e/scripted_run.h"

namespace rubble {
namespace {

// The creatures played headless through the real game, read back from the
// per-frame stats: a side-view city and the 3D city.
struct CreatureRun : test::ScriptedRun {
  std::vector<Row> Play(const std::string& weapon, const std::string& tap, int frames,
                        const char* city) {
    std::string script = "10 select " + weapon + "\n20 tap " + tap + "\n";
    EXPECT_EQ(Run(script, frames, {"--city", city}), 0);
    return Rows();
  }
};

TEST_F(CreatureRun, TheMonsterWalksUpTheBackStreetAndItsBeamCutsTheCityDown) {
  auto rows = Play("Monster", "@18,22,0", 520, "0");
  ASSERT_EQ(rows.size(), 520u);
  EXPECT_EQ(rows[300]["blocks_shattered"], 0);  // still walking in
  EXPECT_GT(rows.back()["blocks_shattered"], 6);
}

TEST_F(CreatureRun, TheMonsterTramplesTheThreeDimensionalCityOnItsWayIn) {
  auto rows = Play("Monster", "640 300", 330, "9");
  EXPECT_EQ(rows[150]["blocks_shattered"], 0);  // beyond the east edge
  EXPECT_GT(rows.back()["blocks_shattered"], 0);
}

TEST_F(CreatureRun, TheSandwormBurstsThroughTheSideViewStreet) {
  auto rows = Play("Sandworm", "@0,22,0", 320, "0");
  EXPECT_EQ(rows[19]["blocks_shattered"], 0);
  EXPECT_GT(rows[80]["blocks_shattered"], 0);     // out of the street
  EXPECT_GT(rows.back()["blocks_shattered"], 2);  // and back in through the next houses
}

TEST_F(CreatureRun, TheSandwormBurstsThroughTheThreeDimensionalCity) {
  auto rows = Play("Sandworm", "640 300", 80, "9");
  EXPECT_GT(rows.back()["blocks_shattered"], 2);
}

TEST_F(CreatureRun, TheTentaclesSmashTheSideViewCity) {
  auto rows = Play("Tentacles", "@0,22,0", 220, "0");
  EXPECT_GT(rows.back()["blocks_shattered"], 5);
  EXPECT_GT(rows.back()["active_bodies"], 10);
}

TEST_F(CreatureRun, TheTentaclesSmashTheThreeDimensionalCity) {
  auto rows = Play("Tentacles", "640 300", 220, "9");
  EXPECT_GT(rows.back()["blocks_shattered"], 5);
}

}  // namespace
}  // namespace rubble
