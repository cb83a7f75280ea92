#include <gtest/gtest.h>

#include "e2e/scripted_run.h"

namespace rubble {
namespace {

using test::ScriptedRun;

// Two charges stuck to the city wait; the detonate button sets them off.
struct C4Run : ScriptedRun {
  void Check(const std::string& taps, std::vector<std::string> extra = {}) {
    std::string script = "10 select C4\n" + taps + "70 call TriggerC4Button\n";
    ASSERT_EQ(Run(script, 70 + 60, std::move(extra)), 0);
    auto rows = Rows();
    EXPECT_EQ(rows.at(68)["blocks_shattered"], 0);  // stuck, waiting
    EXPECT_GT(rows.back()["blocks_shattered"], 1);
  }
};

TEST_F(C4Run, ChargesOnTheSideViewCityGoOffFromTheButton) {
  Check("20 tap @-5,18,0\n45 tap @9,17,0\n");
}

TEST_F(C4Run, ChargesOnTheThreeDimensionalCityGoOffFromTheButton) {
  Check("20 tap 640 300\n45 tap 500 350\n", {"--city", "9"});
}

}  // namespace
}  // namespace rubble
