/*
 * Tests a canister that falls, bursts below a set height or on contact, and releases bomblets.
 * Drop fires it at a tapped point, and StepToBurst runs frames until the canister goes inactive
 * and counts the bomblets at that moment. The number comes from the saved settings record, or from
 * the template when there is none, and is fixed at hand-out, so SetCount must come before Drop.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "content/weapons/cluster_templates.h"
#include "game/game.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "support/city_fixture.h"
#include "weapons/bombs/bomb.h"
#include "weapons/cluster/clusterbomb.h"
#include "weapons/framework/fire_weapon_base.h"
#include "support/weapon_rig.h"

namespace rubble {
namespace {

class ClusterbombTest : public test::WeaponTest {
 protected:
  explicit ClusterbombTest(bool orthographic = true) : WeaponTest(orthographic) {}
  Clusterbomb* Drop(float x = 2) {
    return Fire<Clusterbomb>(WeaponTemplates::Clusterbomb(), Screen({x, 5, 0}));
  }
  void SetCount(int n) {
    Game::WeaponSettings().ClusterBombSettings = std::make_shared<ClusterBombSettings>();
    Game::WeaponSettings().ClusterBombSettings->BombsToSpawn = n;
  }
  // Steps until the canister has burst; the bomblets out at that moment.
  std::optional<int> StepToBurst(Clusterbomb* c, int frames = 200) {
    // Counting in the very frame of the burst catches the bomblets before they can land and
    // vanish. An empty result means the canister never burst, which differs from a burst with 0
    // bomblets.
    for (int i = 0; i < frames; ++i) {
      Frame();
      if (!c->sceneObject()->activeSelf()) return test::LiveObjectsNamed("Bomblet");
    }
    return std::nullopt;
  }
};

// An empty saved value means that no record is set, so the authored count of 12 applies; a saved 0
// is a real count and gives none.
struct CountCase {
  std::optional<int> saved;
  int bomblets;
};

void PrintTo(const CountCase& c, std::ostream* os) {
  *os << (c.saved ? std::to_string(*c.saved) : "none") << " saved";
}

class ClusterCountTest : public ClusterbombTest, public ::testing::WithParamInterface<CountCase> {};

// Falling from 34 to 26 at 5 a second or more takes at most 1.6 s, well inside the 200 frames.
// Even with 0 bomblets the canister must pop and return to its queue.
TEST_P(ClusterCountTest, BurstsIntoTheSavedNumberOfBombletsAndGoesBack) {
  if (GetParam().saved) SetCount(*GetParam().saved);
  Clusterbomb* c = Drop();
  EXPECT_LT(Vector3::Distance(c->transform()->position(), {2, 34, 0}), 1e-4f);
  EXPECT_EQ(c->sceneObject()->GetComponent<Rigidbody>()->velocity(), Vector3(0, -5, 0));
  EXPECT_EQ(StepToBurst(c), GetParam().bomblets);
  EXPECT_EQ(Played("CanisterPop"), 1);
  EXPECT_EQ(PoolManager::Waiting("Clusterbomb"), 10u);  // every copy back in its queue
}

INSTANTIATE_TEST_SUITE_P(Counts, ClusterCountTest,
                         ::testing::Values(CountCase{0, 0}, CountCase{3, 3},
                                           CountCase{std::nullopt, 12}),
                         [](const auto& info) {
                           return info.param.saved ? "Saved" + std::to_string(*info.param.saved)
                                                   : std::string("Authored");
                         });

TEST_F(ClusterbombTest, BurstsInTheFirstFrameBelowItsHeightWithTheCountOfItsHandOut) {
  SetCount(3);
  Clusterbomb* c = Drop();
  SetCount(7);  // the canister in the air keeps its own count
  float last = 34;
  for (int i = 0; i < 200 && c->sceneObject()->activeSelf(); ++i) {
    last = c->transform()->position().y;
    // Checked before each frame while the canister is active: if it stays up a frame too long
    // below 26, this fails on the next pass.
    EXPECT_GE(last, 26);
    Frame();
  }
  EXPECT_FALSE(c->sceneObject()->activeSelf());
  EXPECT_LT(c->transform()->position().y, 26);
  EXPECT_EQ(test::LiveObjectsNamed("Bomblet"), 3);
  // The bomblets scatter from where it burst, spinning.
  Frame();
  for (Bomb* b : test::LiveBombs()) {
    EXPECT_LT(Vector3::Distance(b->transform()->position(), c->transform()->position()), 1.5f);
    EXPECT_GT(b->sceneObject()->GetComponent<Rigidbody>()->velocity().Magnitude(), 0.1f);
  }
}

TEST_F(ClusterbombTest, ARoofInTheWayMakesItBurstThere) {
  auto* roof = SceneObject::Create("roof");
  // The roof fills 29.5 to 30.5, between the start at 34 and the usual burst below 26, so only
  // contact can explain a burst above 29.
  roof->transform()->SetPosition({2, 30, 0});
  roof->AddComponent<BoxCollider>()->SetSize({6, 1, 6});
  Clusterbomb* c = Drop();
  EXPECT_EQ(StepToBurst(c), 12);
  EXPECT_GT(c->transform()->position().y, 29);
}

TEST_F(ClusterbombTest, RefusedOverTheInterfaceItGoesStraightBack) {
  EventSystem::current()->SetSelectedGameObject(canvas->sceneObject());
  // Read before the shot, to show that a refused drop does not start the wait for the next one.
  float ready = FireWeaponBase::ReadyToFireTime();
  Clusterbomb* c = Drop();
  EXPECT_FALSE(c->sceneObject()->activeSelf());
  EXPECT_EQ(FireWeaponBase::ReadyToFireTime(), ready);
  Step(30);
  EXPECT_EQ(test::LiveObjectsNamed("Bomblet"), 0);
  EventSystem::current()->SetSelectedGameObject(nullptr);
}

class Clusterbomb3DTest : public ClusterbombTest {
 protected:
  Clusterbomb3DTest() : ClusterbombTest(false) { test::MakeGround(); }
};

// The tapped ground is at 0, so the canister starts at 20 and bursts below 12, the same fall of 8
// as in the side view.
TEST_F(Clusterbomb3DTest, DropsAboveTheTappedPointAndBurstsAboveIt) {
  Input::SetPointerPosition({540, 400});
  Frame();  // the ground joins the world
  Clusterbomb* c = Fire<Clusterbomb>(WeaponTemplates::Clusterbomb(), {540, 400});
  EXPECT_TRUE(c->Launched());
  EXPECT_NEAR(c->transform()->position().y, 20, 1e-3);
  EXPECT_NEAR(c->BurstAt(), 12, 1e-3);
  EXPECT_EQ(StepToBurst(c), 12);
  EXPECT_LT(c->transform()->position().y, 12);
}

// The ray meets no ground, so there is no point to drop above and the canister goes inactive at
// once.
TEST_F(Clusterbomb3DTest, ATapOnTheSkyDropsNothing) {
  Clusterbomb* c = Fire<Clusterbomb>(WeaponTemplates::Clusterbomb(), {540, 1900});
  EXPECT_FALSE(c->sceneObject()->activeSelf());
}

}  // namespace
}  // namespace rubble
