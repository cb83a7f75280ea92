/*
 * Checks the on-screen destruction count and the tally shown after a shot, using eight real blocks
 * that are shattered directly. The fixture builds the blocks first, then the display, and runs one
 * step so that the text is filled in. The tests shatter blocks, step the game and read the labels
 * back, while the last test calls the text formatter alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city/building_block.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "pool/pool_manager.h"
#include "support/city_fixture.h"
#include "support/game_fixture.h"
#include "ui/destruction_count.h"

namespace rubble {
namespace {

class DestructionCountTest : public test::GameTest {
 protected:
  DestructionCountTest() {
    SceneObject::Create("Pool")->AddComponent<PoolManager>();
    Physics::SetGravity({0, 0, 0});  // the pieces float where they broke
    // The blocks stand 10 apart, and each has 5 pieces, which gives the tallies their numbers: two
    // blocks make 10 pieces.
    for (int i = 0; i < 8; ++i)
      blocks.push_back(Instantiate(test::TestStorey({.pieces = 5}), {10.0f * i, 0, 0}, {})
                           ->GetComponentInChildren<BuildingBlock>());
    auto* canvas = CreateCanvas("Canvas");
    AddDestructionCount(canvas->transform());
    count = SceneGraph::Current().FindObjectOfType<DestructionCount>();
    Step(1);
  }
  std::string Count() const { return count->_count->text(); }
  bool TallyShowing() const { return count->_tally->sceneObject()->activeSelf(); }
  std::string Tally() const { return count->_tally->text(); }

  std::vector<BuildingBlock*> blocks;
  DestructionCount* count = nullptr;
};

// Three of eight is 37.5 %, which is shown rounded up as 38 %.
TEST_F(DestructionCountTest, TheCountFollowsTheBlocksShattered) {
  EXPECT_EQ(Count(), "0 / 8 blocks \u00b7 0 %");
  blocks[0]->Shatter(0);
  blocks[1]->Shatter(0);
  blocks[2]->Shatter(0);
  Step(1);
  EXPECT_EQ(Count(), "3 / 8 blocks \u00b7 38 %");
  blocks[2]->Shatter(0);  // a broken block counts once
  Step(1);
  EXPECT_EQ(Count(), "3 / 8 blocks \u00b7 38 %");
}

TEST_F(DestructionCountTest, ATallyOfTheShotFadesInOnceTheCityIsStillAndThenGoes) {
  blocks[0]->Shatter(0);
  // Ten steps are 0.2 s at 0.02 s a step, too short a pause to end the shot.
  Step(10);
  blocks[1]->Shatter(0);  // the same shot: within the settle time
  Step(10);
  EXPECT_FALSE(TallyShowing()) << "the shot is still going";
  Step(80);  // 1.6 s without a break
  ASSERT_TRUE(TallyShowing());
  EXPECT_EQ(Tally(), "Last shot: 2 blocks, 10 pieces");
  Step(200);
  EXPECT_FALSE(TallyShowing());
  blocks[5]->Shatter(0);  // the next shot counts from zero
  Step(90);
  ASSERT_TRUE(TallyShowing());
  EXPECT_EQ(Tally(), "Last shot: 1 block, 5 pieces");
}

struct FormatCase {
  int destroyed, total;
  const char* text;
};

// With a total of zero the share has to read 0 % without a division. One third rounds down to 33 %
// and two thirds round up to 67 %.
TEST(DestructionCountFormat, RoundsTheShareAndSurvivesAnEmptyCity) {
  for (const FormatCase& c :
       {FormatCase{0, 0, "0 / 0 blocks \u00b7 0 %"}, FormatCase{1, 3, "1 / 3 blocks \u00b7 33 %"},
        FormatCase{2, 3, "2 / 3 blocks \u00b7 67 %"},
        FormatCase{248, 248, "248 / 248 blocks \u00b7 100 %"}}) {
    char text[96];
    DestructionCount::Format(text, sizeof text, c.destroyed, c.total);
    EXPECT_STREQ(text, c.text);
  }
}

}  // namespace
}  // namespace rubble
