#include <gtest/gtest.h>

#include <string>

#include "e2e/scripted_run.h"

namespace rubble {
namespace {

class TrafficRun : public test::ScriptedRun {
 protected:
  // The first row (frame) where `column` is above zero, or -1.
  int FirstFrameWith(const std::vector<Row>& rows, const char* column) {
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i][column] > 0) return static_cast<int>(i);
    return -1;
  }
};

struct FlowCase {
  const char* name;
  int city;
  int streets;
  int fill;  // cars a street starts with
};
class TrafficFlow : public TrafficRun, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(TrafficFlow, CarsComeInAtTheEndsCrossTheCityAndLeaveAtTheOtherEnd) {
  const FlowCase& c = GetParam();
  ASSERT_EQ(Run("", 1200, {"--city", std::to_string(c.city)}), 0);
  auto rows = Rows();
  ASSERT_EQ(rows.size(), 1200u);
  // The fill, before the first frame (which is too short for a physics step).
  EXPECT_EQ(rows[0]["cars_spawned"], c.streets * c.fill);
  EXPECT_EQ(rows[2]["cars_spawned"], c.streets * (c.fill + 1));  // and the first periodic car
  // Each street's fill leaves one car at the far node, which leaves at once;
  // every later one has driven the street's length to get out.
  EXPECT_LE(rows[60]["cars_recycled"], c.streets);
  EXPECT_GE(rows.back()["cars_recycled"], c.streets + 3);
  EXPECT_GT(rows.back()["cars_spawned"], rows[60]["cars_spawned"] + c.streets * 3);
  // Nothing crashes on an untouched street.
  EXPECT_EQ(rows.back()["cars_exploded"], 0);
  EXPECT_EQ(rows.back()["blocks_shattered"], 0);
}

INSTANTIATE_TEST_SUITE_P(Cities, TrafficFlow,
                         ::testing::Values(FlowCase{"Downtown", 0, 1, 10},
                                           FlowCase{"Metropolis", 9, 11, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrafficRun, ABombAmongTheCarsThrowsAndExplodesThem) {
  // In the 3D city the bomb falls where the finger points: onto a street
  // whose cars are passing.
  ASSERT_NO_FATAL_FAILURE(Fire("Bomb", "@-30,14.2,-21.35", 300, {"--city", "9"}));
  auto rows = Rows();
  const int blast = FirstFrameWith(rows, "blocks_shattered");
  ASSERT_GT(blast, 20);
  EXPECT_EQ(rows[static_cast<size_t>(blast) - 1]["cars_exploded"], 0);
  EXPECT_GT(rows.back()["cars_exploded"], 0);
}

TEST_F(TrafficRun, AShatteredBuildingStopsItsStreetAfterALastFewCars) {
  ASSERT_NO_FATAL_FAILURE(Fire("Bomb", "@0,20,0", 1800));
  auto rows = Rows();
  const int shatter = FirstFrameWith(rows, "blocks_shattered");
  ASSERT_GT(shatter, 20);
  const double atStop = rows[static_cast<size_t>(shatter)]["cars_spawned"];
  EXPECT_GT(atStop, rows[0]["cars_spawned"]);  // the street was running
  // Ten more tries at most, 1 to 2.5 seconds apart; then nothing.
  EXPECT_LE(rows.back()["cars_spawned"] - atStop, 10);
  EXPECT_EQ(rows.back()["cars_spawned"], rows[rows.size() - 300]["cars_spawned"]);
}

}  // namespace
}  // namespace rubble
