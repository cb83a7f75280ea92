#include <gtest/gtest.h>

#include <string>

#include "e2e/scripted_run.h"

namespace rubble {
namespace {

using test::ScriptedRun;

// A crate taken from the Props page and carried over the grey tower in the
// middle of the fixed-seed downtown (its roof at 461 px up the screen),
// let go at `height` px.
std::string CarryCrate(int height) {
  const std::string at = "600 " + std::to_string(height);
  return "20 call OnButtonSelectWindow 4\n"
         "40 press ui:Crate\n"
         "45 move 800 320\n"
         "60 move " +
         at +
         "\n"
         "90 release " +
         at + "\n";
}

TEST_F(ScriptedRun, ACratePutDownOnARoofStaysThereInOnePiece) {
  // Just below the roof's top: it rides on the roof and is let go there.
  ASSERT_EQ(Run(CarryCrate(440), 240), 0);
  auto rows = Rows();
  EXPECT_EQ(rows[30]["props_live"], 0);  // the page is open, nothing taken yet
  EXPECT_EQ(rows[50]["props_live"], 1);
  EXPECT_EQ(rows.back()["props_live"], 1);
  EXPECT_EQ(rows.back()["props_broken"], 0);  // a fall off the tower would break it
  EXPECT_EQ(rows.back()["blocks_shattered"], 0);
}

TEST_F(ScriptedRun, ACrateDroppedFromHighAboveARoofBreaksTheStoreyUnderIt) {
  ASSERT_EQ(Run(CarryCrate(610), 300), 0);
  auto rows = Rows();
  EXPECT_EQ(rows[89]["blocks_shattered"], 0);  // carried, it passes through everything
  EXPECT_GT(rows.back()["blocks_shattered"], 0);
}

TEST_F(ScriptedRun, ACrateLetGoOverTheMenuGoesBack) {
  ASSERT_EQ(Run("20 call OnButtonSelectWindow 4\n40 press ui:Crate\n45 move 800 320\n"
                "60 move ui:Barrel\n70 release ui:Barrel\n",
                90),
            0);
  auto rows = Rows();
  EXPECT_EQ(rows[50]["props_live"], 1);
  EXPECT_EQ(rows.back()["props_live"], 0);
  EXPECT_EQ(rows.back()["props_broken"], 0);
}

}  // namespace
}  // namespace rubble
