#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/scripted_run.h"

namespace rubble {
namespace {

// Where the shots land in a city: world points on the upper storeys of the
// building in the middle and of one building to each side of it.
struct CityTaps {
  const char* city;
  const char* centre;
  const char* left;
  const char* right;
};
const CityTaps kDowntown{"0", "@0.56,22,-2", "@-13.46,22,1", "@12.98,22,0"};
const CityTaps kHarbour{"3", "@-3.4,18.5,-0.56", "@-16.17,16,0.16", "@13.03,22,0.38"};
const CityTaps kOldTown{"6", "@-1.4,12,0", "@-15.8,14,0", "@13,14,0"};
const CityTaps kGrid{"9", "@3.5,24,-3.5", "@-3.5,24,3.5", "@10.5,18,3.5"};
const CityTaps kMoon{"12", "@0.27,18,-1", "@-13.46,15,1", "@17.38,15,0"};

enum class Shots { Bomb, ThreeBombs, Nuke };

// The share of the city's blocks a case may break, five seconds after its
// last shot: at least one block always, and for the nuke at least
// its street.
struct BlastCase {
  CityTaps taps;
  Shots shots;
  double minShare;
  double maxShare;
};

// A bomb breaks what lies in its blast and what falls from it; three bombs
// on three buildings leave some of the city standing; a nuke flattens the
// street it falls on (in a side view the street is the city), and in the 3D
// city leaves the far streets standing.
const BlastCase kCases[] = {
    {kDowntown, Shots::Bomb, 0, 0.5},       {kDowntown, Shots::ThreeBombs, 0, 0.93},
    {kDowntown, Shots::Nuke, 0.6, 1},       {kHarbour, Shots::Bomb, 0, 0.5},
    {kHarbour, Shots::ThreeBombs, 0, 0.95}, {kHarbour, Shots::Nuke, 0.6, 1},
    {kOldTown, Shots::Bomb, 0, 0.4},        {kOldTown, Shots::ThreeBombs, 0, 0.875},
    {kOldTown, Shots::Nuke, 0.6, 1},        {kGrid, Shots::Bomb, 0, 0.2},
    {kGrid, Shots::ThreeBombs, 0, 0.3},     {kGrid, Shots::Nuke, 0.3, 0.75},
    {kMoon, Shots::Bomb, 0, 0.5},           {kMoon, Shots::ThreeBombs, 0, 0.75},
    {kMoon, Shots::Nuke, 0.5, 1},
};

const char* ShotsName(Shots s) {
  const char* names[] = {"Bomb", "ThreeBombs", "Nuke"};
  return names[static_cast<int>(s)];
}
void PrintTo(const BlastCase& c, std::ostream* os) {
  *os << "city " << c.taps.city << ", " << ShotsName(c.shots);
}

class BlastProportion : public test::ScriptedRun,
                        public ::testing::WithParamInterface<BlastCase> {};

// The script of a case's shots, each `delay` frames later than the plan.
std::string ShotsScript(const BlastCase& c, int delay, int& lastShot) {
  const std::string tap = " tap ";
  auto at = [&](int frame) { return std::to_string(frame + delay); };
  lastShot = 30 + delay;
  switch (c.shots) {
    case Shots::Bomb:
      return "10 select Bomb\n" + at(30) + tap + c.taps.centre + "\n";
    case Shots::ThreeBombs:
      // A shot every two seconds, past the bomb's cooldown.
      lastShot = 270 + delay;
      return "10 select Bomb\n" + at(30) + tap + c.taps.centre + "\n" + at(150) + tap +
             c.taps.left + "\n" + at(270) + tap + c.taps.right + "\n";
    case Shots::Nuke:
      break;
  }
  return "10 select Nuke\n" + at(30) + tap + c.taps.centre + "\n";
}

// A collapse is chaotic: a frame's difference in when the shots land changes
// which blocks come down. Each case is played three times, the shots a frame
// apart, and the middle count is held to the case's share.
TEST_P(BlastProportion, BreaksItsShareOfTheCity) {
  const BlastCase& c = GetParam();
  std::vector<double> counts;
  double total = 0;
  for (int delay = 0; delay < 3; ++delay) {
    SCOPED_TRACE("shots " + std::to_string(delay) + " frames late");
    int lastShot = 0;
    const std::string script = ShotsScript(c, delay, lastShot);
    // A shot lands within a second; its collapse has settled four seconds on.
    ASSERT_EQ(Run(script, lastShot + 300, {"--city", c.taps.city}), 0);
    auto rows = Rows();
    ASSERT_GT(rows.size(), 10u);
    total = rows[5]["blocks_intact"] + rows[5]["blocks_shattered"];
    ASSERT_GT(total, 10);
    EXPECT_EQ(rows[5]["blocks_shattered"], 0);
    counts.push_back(rows.back()["blocks_shattered"]);
    EXPECT_GE(counts.back(), 1);
  }
  std::sort(counts.begin(), counts.end());
  const double broken = counts[1];
  EXPECT_GE(broken, c.minShare * total) << "of " << total;
  EXPECT_LE(broken, c.maxShare * total) << "of " << total;
}

std::string CaseName(const ::testing::TestParamInfo<BlastCase>& info) {
  return std::string("city") + info.param.taps.city + "_" + ShotsName(info.param.shots);
}
INSTANTIATE_TEST_SUITE_P(Cities, BlastProportion, ::testing::ValuesIn(kCases), CaseName);

}  // namespace
}  // namespace rubble
