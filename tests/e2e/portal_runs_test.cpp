#include <gtest/gtest.h>

#include "e2e/scripted_run.h"

namespace rubble {
namespace {

using test::ScriptedRun;

// The first portal opens in the open air, the second around a standing
// storey: the building drains through the pair and its storeys fall out of
// the far ring and break.
struct PortalRun : ScriptedRun {
  void Check(const std::string& far, const std::string& around, std::vector<std::string> extra) {
    std::string script = "10 select Portal\n20 tap " + far + "\n60 tap " + around + "\n";
    ASSERT_EQ(Run(script, 60 + 300, std::move(extra)), 0);
    auto rows = Rows();
    EXPECT_EQ(rows.at(58)["blocks_shattered"], 0);  // one portal alone carries nothing
    EXPECT_GT(rows.back()["blocks_shattered"], 0);
  }
};

TEST_F(PortalRun, ATowerDrainsThroughThePairInTheSideView) {
  Check("@8,27,0", "@-4,17,0", {});
}

TEST_F(PortalRun, ATowerDrainsThroughThePairInTheThreeDimensionalCity) {
  Check("560 480", "600 300", {"--city", "9"});  // a tower top, then a tower foot
}

}  // namespace
}  // namespace rubble
