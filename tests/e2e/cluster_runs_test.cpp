#include <gtest/gtest.h>

#include "e2e/scripted_run.h"

namespace rubble {
namespace {

using test::ScriptedRun;

// Blocks shattered by the end of a short run of `script`.
struct ClusterRun : ScriptedRun {
  double Shattered(const std::string& script, int frames, std::vector<std::string> extra = {}) {
    EXPECT_EQ(Run(script, frames, std::move(extra)), 0);
    auto rows = Rows();
    EXPECT_EQ(rows.at(15)["blocks_shattered"], 0);
    return rows.back()["blocks_shattered"];
  }
};

TEST_F(ClusterRun, TheClusterBombBreaksTheSideViewCity) {
  // Over the middle tower of the fixed-seed downtown.
  EXPECT_GT(Shattered("10 select Clusterbomb\n20 tap 580 250\n", 20 + 150), 2);
}

TEST_F(ClusterRun, TheClusterBombBreaksTheThreeDimensionalCity) {
  EXPECT_GT(Shattered("10 select Clusterbomb\n20 tap 640 300\n", 20 + 150, {"--city", "9"}), 2);
}

TEST_F(ClusterRun, TheFireworkBurstsAgainstTheFrontsOfTheSideViewCity) {
  EXPECT_GT(Shattered("10 select Firework\n20 tap @0,20,0\n", 20 + 110), 0);
}

TEST_F(ClusterRun, TheFireworkBurstsOverTheThreeDimensionalCity) {
  EXPECT_GT(Shattered("10 select Firework\n20 tap 640 300\n", 20 + 110, {"--city", "9"}), 0);
}

}  // namespace
}  // namespace rubble
