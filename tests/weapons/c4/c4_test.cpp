/*
 * Tests charges that are stuck to whatever a tap meets and set off later. Place fires one at a
 * world point; a charge that sticks joins the static C4Manager::_c4List, and the menu's button is
 * shown while charges wait there. They go off through the button, through a direct Detonate, or
 * when the block they sit on shatters, and must then leave the list. Blocks and crates need a
 * Frame after creation, so that they are in the physics world when Place looks for a surface.
 */
#include <gtest/gtest.h>

#include <vector>

#include "city/building_block.h"
#include "content/weapons/c4_template.h"
#include "game/game.h"
#include "input/input_process.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "presentation/shake_manager.h"
#include "support/city_fixture.h"
#include "support/weapon_rig.h"
#include "ui/menu.h"
#include "weapons/c4/c4.h"
#include "weapons/c4/c4_manager.h"

namespace rubble {
namespace {

class C4Test : public test::WeaponTest {
 protected:
  // The perspective tests pass false here and reuse the same button and manager.
  explicit C4Test(bool orthographic = true) : WeaponTest(orthographic) {
    SceneGraph::CreationScope scope;
    button = MakeImage("C4Button", canvas->transform(), {1, 0}, {100, 100});
    rig.menu->_c4Button = button;
    // Hidden at the start, so a test that finds it shown knows that a placed charge did it.
    button->sceneObject()->SetActive(false);
    SceneObject::Create("C4Manager")->AddComponent<C4Manager>();
  }
  // A storey block standing at x with its front face at z = -2.
  BuildingBlock* Block(float x) {
    SceneObject* storey = Instantiate(test::TestStorey(), {x, 0, 0}, {});
    return storey->GetComponentInChildren<BuildingBlock>();
  }
  C4* Place(const Vector3& at) { return Fire<C4>(WeaponTemplates::C4(), Screen(at)); }
  // The new record replaces an earlier one whole. It has to be set before Place, since a charge
  // takes its force and radius from it.
  void SetRecord(float force, float radius) {
    Game::WeaponSettings().C4Settings = std::make_shared<C4Settings>();
    *Game::WeaponSettings().C4Settings = {force, radius};
  }
  bool ButtonShown() const { return button->sceneObject()->activeSelf(); }
  Image* button = nullptr;
};

// The tap aims at z = 0, inside the block, but the charge must stop at the front face, z = -2. It
// is tied on twice: as a child of the block's transform and by a joint to its rigid body.
TEST_F(C4Test, ATapSticksAChargeToTheFrontOfWhatItMeetsAndShowsTheButton) {
  BuildingBlock* block = Block(0);
  Frame();
  C4* c = Place({0.5f, 1.5f, 0});
  ASSERT_TRUE(c->Stuck());
  EXPECT_LT(Vector3::Distance(c->transform()->position(), {0.5f, 1.5f, -2}), 1e-3f);
  EXPECT_EQ(c->transform()->parent(), block->transform());
  EXPECT_LT(Vector3::Distance(c->transform()->forward(), {0, 0, -1}), 1e-3f);  // facing out
  EXPECT_EQ(c->_fj->connectedBody(), block->sceneObject()->GetComponent<Rigidbody>());
  ASSERT_EQ(C4Manager::_c4List.size(), 1u);
  EXPECT_EQ(C4Manager::_c4List[0].Get(), c);
  EXPECT_TRUE(ButtonShown());
  EXPECT_EQ(Played("C4Arm"), 1);
}

// Meeting nothing destroys the charge outright, unlike a refused tap over the interface, which
// only leaves it inactive.
TEST_F(C4Test, ATapThatMeetsNothingDestroysTheChargeAndShowsNoButton) {
  Frame();
  C4* c = Place({0.5f, 1.5f, 0});
  EXPECT_TRUE(c->sceneObject()->IsDestroying());
  EXPECT_TRUE(C4Manager::_c4List.empty());
  EXPECT_FALSE(ButtonShown());
}

TEST_F(C4Test, AChargeRidesAlongWithTheBodyItSitsOn) {
  auto* crate = SceneObject::Create("crate");
  crate->transform()->SetPosition({0, 5, 0});
  auto* rb = crate->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  crate->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
  Frame();
  C4* c = Place({0.3f, 5.2f, 0});
  ASSERT_TRUE(c->Stuck());
  // The crate is not yet turned, so this world difference equals the local offset that
  // InverseTransformPoint gives later.
  Vector3 offset = c->transform()->position() - crate->transform()->position();
  rb->SetVelocity({3, 1, 0});
  rb->SetAngularVelocity({0, 0, 1});
  // 30 steps of 0.02 are 0.6 s: the crate moves 1.8 along x and turns 0.6 radians, enough to
  // expose a charge that lags or follows only the movement.
  Step(30);
  Vector3 now = crate->transform()->InverseTransformPoint(c->transform()->position());
  EXPECT_LT(Vector3::Distance(now, offset), 0.02f);
  EXPECT_GT(crate->transform()->position().x, 1);
}

// Rubble a charge sits on may be swallowed, burnt away or cleared out of
// sight, and the charge goes with it: with nothing left to set off, the
// button goes too.
TEST_F(C4Test, WhenEveryWaitingChargeIsGoneWithWhatItSatOnTheButtonGoes) {
  std::vector<SceneObject*> crates;
  for (float x : {-4.0f, 4.0f}) {
    auto* crate = SceneObject::Create("crate");
    crate->transform()->SetPosition({x, 5, 0});
    crate->AddComponent<Rigidbody>()->SetUseGravity(false);
    crate->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    crates.push_back(crate);
  }
  Frame();
  for (float x : {-4.0f, 4.0f}) ASSERT_TRUE(Place({x, 5, 0})->Stuck());
  ASSERT_TRUE(ButtonShown());
  crates[0]->Destroy();
  // Two frames pass before the check, so the manager may notice the loss a frame after the
  // destruction.
  Frame();
  Frame();
  EXPECT_TRUE(ButtonShown());  // one charge still waits
  crates[1]->Destroy();
  Frame();
  Frame();
  EXPECT_FALSE(ButtonShown());
  EXPECT_TRUE(C4Manager::_c4List.empty());
}

TEST_F(C4Test, TheButtonSetsThemOffOldestFirstAFifthOfASecondApart) {
  SetRecord(300, 1);  // each blast reaches only its own block
  std::vector<C4*> charges;
  for (float x : {-8.0f, 0.0f, 8.0f}) Block(x);
  Frame();
  // Placed right to left, so that going off in order of placement cannot be mistaken for order of
  // position.
  for (float x : {8.0f, -8.0f}) charges.push_back(Place({x, 1.5f, 0}));
  rig.menu->TriggerC4Button();
  // A time of -1 marks a charge that has not gone off yet. The third slot is reserved for the
  // charge placed during the run.
  std::vector<double> times(3, -1);
  for (int frame = 0; frame < 60; ++frame) {
    Frame(1.0f / 60);
    // Stays hidden through the whole run, even when frame 3 adds a charge that would otherwise
    // show it.
    EXPECT_FALSE(ButtonShown());
    if (frame == 3) charges.push_back(Place({0, 1.5f, 0}));  // joins the run
    for (size_t i = 0; i < charges.size(); ++i)
      if (times[i] < 0 && !charges[i]->_alive) times[i] = Time::time();
  }
  // The clock stands at 0.02 after the setup frame, and the first frame of 1/60 brings it to about
  // 0.037. The gaps below may be a frame longer or shorter than 0.2, because charges go off on
  // frame boundaries.
  EXPECT_NEAR(times[0], 1.0 / 60 + 0.02, 0.02);  // the first frame after the press
  EXPECT_NEAR(times[1] - times[0], 0.2, 1.0 / 60 + 1e-4);
  EXPECT_NEAR(times[2] - times[1], 0.2, 1.0 / 60 + 1e-4);
  EXPECT_FALSE(C4Manager::_detonateC4);
  EXPECT_TRUE(C4Manager::_c4List.empty());
  EXPECT_EQ(Played("C4Blast"), 3);
}

TEST_F(C4Test, BelowTheForceThresholdEffectSoundAndShakeButNoBlast) {
  // The radius of 50 easily covers the block, so only the weak force can be what spares it.
  SetRecord(0.005f, 50);
  BuildingBlock* block = Block(0);
  Frame();
  C4* c = Place({0, 1.5f, 0});
  c->Detonate();
  EXPECT_FALSE(block->_shattered);
  EXPECT_EQ(Played("C4Blast"), 1);
  EXPECT_FLOAT_EQ(ShakeManager::_shakeIntensity, c->_shakeAmount);
  int effects = 0;
  SceneGraph::Current().ForEachObject([&](SceneObject* o) {
    // Inactive objects are skipped, so pooled copies of the effect that are not in use do not
    // count.
    if (o->activeInHierarchy() && o->name() == "ChargeBlast") {
      ++effects;
      // A radius of 50 shows the effect at half its authored scale.
      EXPECT_NEAR(o->transform()->localScale().x, 12.5f * 0.5f, 1e-4f);
    }
  });
  EXPECT_EQ(effects, 1);
  EXPECT_FALSE(c->sceneObject()->activeSelf());
}

// With a radius of 1, the blasts at x = -1 and 1 cannot reach the charge at 20, so it stays listed
// and keeps the button up until its own block shatters.
TEST_F(C4Test, AShatteringBlockSetsOffItsChargesAndTheyLeaveTheList) {
  SetRecord(300, 1);
  BuildingBlock* block = Block(0);
  BuildingBlock* far = Block(20);
  Frame();
  C4* a = Place({-1, 1, 0});
  C4* b = Place({1, 2, 0});
  C4* elsewhere = Place({20, 1, 0});
  ASSERT_TRUE(a->Stuck() && b->Stuck() && elsewhere->Stuck());
  block->Shatter(0);
  EXPECT_FALSE(a->_alive);
  EXPECT_FALSE(b->_alive);
  EXPECT_EQ(a->transform()->parent(), nullptr);  // detached, where it was
  EXPECT_NEAR(a->transform()->position().x, -1, 1e-3f);
  ASSERT_EQ(C4Manager::_c4List.size(), 1u);
  EXPECT_EQ(C4Manager::_c4List[0].Get(), elsewhere);
  EXPECT_TRUE(ButtonShown());
  far->Shatter(0);
  EXPECT_TRUE(C4Manager::_c4List.empty());
  EXPECT_FALSE(ButtonShown());  // the last waiting charge has gone
  EXPECT_EQ(Played("C4Blast"), 3);
}

// The blast of a shatters the block, which in turn sets off its charges. By then a must count as
// spent, or it would go off again; b lies about 2.2 away, inside the radius of 3, and must also
// sound just once.
TEST_F(C4Test, ItsBlastShattersTheBlockItSitsOnAndTheChargesThereOnce) {
  SetRecord(300, 3);
  BuildingBlock* block = Block(0);
  Frame();
  C4* a = Place({-1, 1, 0});
  C4* b = Place({1, 2, 0});
  a->Detonate();
  EXPECT_TRUE(block->_shattered);
  EXPECT_FALSE(b->_alive);
  EXPECT_EQ(Played("C4Blast"), 2);
}

TEST_F(C4Test, TheSavedRecordArmsTheChargeAndRefusalOverTheInterfacePlacesNothing) {
  SetRecord(123, 9);
  Block(0);
  Frame();
  C4* c = Place({0, 1.5f, 0});
  EXPECT_EQ(c->ExplosionForce, 123);
  EXPECT_EQ(c->BlastRadius, 9);
  // A selected interface object makes the launch be refused. The selection is cleared straight
  // after the shot so that it affects nothing else.
  EventSystem::current()->SetSelectedGameObject(canvas->sceneObject());
  C4* refused = Place({0, 1.5f, 0});
  EventSystem::current()->SetSelectedGameObject(nullptr);
  EXPECT_FALSE(refused->Stuck());
  EXPECT_FALSE(refused->sceneObject()->activeSelf());
  EXPECT_EQ(C4Manager::_c4List.size(), 1u);
}

class C43DTest : public C4Test {
 protected:
  C43DTest() : C4Test(false) { test::MakeGround(); }
};

TEST_F(C43DTest, SticksWhereThePointersLineOfSightMeetsTheCity) {
  Frame();
  Input::SetPointerPosition({700, 400});
  RaycastHit hit;
  // The same ray is cast by the test first, which gives the expected point and normal
  // independently of the charge.
  ASSERT_TRUE(rig.input->Raycast3D(hit));
  C4* c = Fire<C4>(WeaponTemplates::C4(), {700, 400});
  ASSERT_TRUE(c->Stuck());
  EXPECT_LT(Vector3::Distance(c->transform()->position(), hit.point), 1e-3f);
  EXPECT_LT(Vector3::Distance(c->transform()->forward(), hit.normal), 1e-3f);
  // Compares the world scale, which includes that of the parent the charge was attached to.
  EXPECT_FLOAT_EQ(c->transform()->lossyScale().x, c->_perspectiveScale);
  EXPECT_TRUE(ButtonShown());
}

}  // namespace
}  // namespace rubble
