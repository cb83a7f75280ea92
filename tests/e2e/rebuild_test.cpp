#include <gtest/gtest.h>

#include "e2e/scripted_run.h"

namespace rubble {
namespace {

using test::ScriptedRun;

struct RebuildRun : ScriptedRun {};

TEST_F(RebuildRun, RBuildsTheSameCityAgainClearsTheRubbleAndKeepsTheWeapon) {
  // A nuke flattens downtown; R rebuilds it; a tap with no new selection
  // fires the same nuke again.
  ASSERT_EQ(Run("10 key 2\n20 tap 640 300\n200 key R\n230 tap 640 300\n", 420), 0);
  auto rows = Rows();
  const auto& start = rows.at(15);
  ASSERT_GT(start["blocks_intact"], 5);
  EXPECT_GT(rows.at(195)["blocks_shattered"], start["blocks_intact"] / 2);
  // Every block stands again and no loose or merged rubble is left. The
  // count of pieces in the blocks' broken twins shows the same storeys.
  const auto& rebuilt = rows.at(215);
  EXPECT_EQ(rebuilt["blocks_intact"], start["blocks_intact"]);
  EXPECT_EQ(rebuilt["blocks_shattered"], 0);
  EXPECT_EQ(rebuilt["pieces_live"], start["pieces_live"]);
  EXPECT_EQ(rebuilt["combined_vertices"], 0);
  EXPECT_GT(rows.back()["blocks_shattered"], 0) << "the weapon stayed selected";
}

TEST_F(RebuildRun, ARebuildFromTheMenuAfterAnotherRebuildStillBuildsTheFirstCity) {
  ASSERT_EQ(Run("10 key 1\n20 tap 640 300\n150 call RebuildCity\n170 tap 640 300\n"
                "300 call RebuildCity\n",
                330),
            0);
  auto rows = Rows();
  EXPECT_EQ(rows.at(160)["blocks_intact"], rows.at(15)["blocks_intact"]);
  EXPECT_EQ(rows.at(160)["pieces_live"], rows.at(15)["pieces_live"]);
  EXPECT_EQ(rows.at(320)["blocks_intact"], rows.at(15)["blocks_intact"]);
  EXPECT_EQ(rows.at(320)["pieces_live"], rows.at(15)["pieces_live"]);
}

}  // namespace
}  // namespace rubble
