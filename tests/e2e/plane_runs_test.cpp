#include <gtest/gtest.h>

#include "e2e/scripted_run.h"

namespace rubble {
namespace {

using test::ScriptedRun;

// The city stands until the plane arrives; its bombs or bullets break it.
struct PlaneRun : ScriptedRun {
  void Check(const std::string& weapon, const std::string& tap, int frames,
             std::vector<std::string> extra = {}) {
    ASSERT_NO_FATAL_FAILURE(Fire(weapon, tap, frames, std::move(extra)));
    auto rows = Rows();
    EXPECT_EQ(rows.at(40)["blocks_shattered"], 0);  // still on its way in
    EXPECT_GT(rows.back()["blocks_shattered"], 1);
  }
};

TEST_F(PlaneRun, TheBomberBombsTheSideViewCity) {
  Check("Bomber", "@0,20,0", 20 + 240);
}

TEST_F(PlaneRun, TheBomberBombsTheThreeDimensionalCity) {
  Check("Bomber", "640 330", 20 + 420, {"--city", "9"});
}

TEST_F(PlaneRun, TheAttackPlaneStrafesTheSideViewCity) {
  Check("AttackPlane", "@0,15,0", 20 + 240);
}

TEST_F(PlaneRun, TheAttackPlaneStrafesTheThreeDimensionalCity) {
  Check("AttackPlane", "700 320", 20 + 360, {"--city", "9"});  // a tower near the centre
}

}  // namespace
}  // namespace rubble
