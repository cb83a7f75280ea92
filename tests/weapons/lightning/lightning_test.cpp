/*
 * Strikes lightning in a test scene and checks the bolt's shape and fading, the flash in the sky
 * and the damage along its path. The fixture places a Lightning with a chosen number of
 * line-renderer beams; most tests call it directly with x and z, while the last ones fire the
 * pooled weapon, which finds the scene's lightning and passes the pointer's target on. A strike
 * makes two damage passes through an upright slab, shattering blocks, pushing bodies and blasting
 * ships. Beams and bodies have to be in the scene before the strike.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "city/building_block.h"
#include "input/input_process.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "pool/pool_manager.h"
#include "presentation/flash_limiter.h"
#include "presentation/sky_changer.h"
#include "support/city_fixture.h"
#include "support/play_fixture.h"
#include "weapons/lightning/lightning.h"
#include "weapons/lightning/lightning_weapon.h"
#include "weapons/lightning/strike_target.h"

namespace rubble {
namespace {

// A stand-in for a UFO ship: it records where strikes blasted it.
class ShipStandIn : public Behaviour, public StrikeTarget {
 public:
  // One entry is added for each call, so the size tells how many damage passes reached the ship.
  std::vector<Vector3> blasts;
  void Blasted(const Vector3& position) override { blasts.push_back(position); }
};

const Template& TestLightningWeapon() {
  static Template t("Lightning", [] {
    auto* o = SceneObject::Create("lightning");
    o->SetLayer(test::kProjectileLayer);
    // With no cool-down a test can fire again without waiting, and the ready time follows the
    // clock alone.
    o->AddComponent<LightningWeapon>()->_fireCoolDownTime = 0;
    return o;
  });
  return t;
}

// The side-view shooting rig and a scene lightning at `height` with
// `beams` beams.
class LightningTest : public test::PlayTest {
 protected:
  LightningTest() {
    rig = test::MakeShotRig(canvas, {TestLightningWeapon().Get<LightningWeapon>()});
  }
  // Make has to run before Beam or a strike, as it sets the `lightning` pointer they go through.
  // Beam 0 is the main bolt and the others are its branches.
  Lightning* Make(float height, int beams = 4) {
    SceneGraph::CreationScope scope;
    auto* o = SceneObject::Create("Lightning");
    o->transform()->SetPosition({0, height, 0});
    auto* l = o->AddComponent<Lightning>();
    for (int i = 0; i < beams; ++i)
      l->_beams.push_back(
          SceneObject::Create("beam", o->transform())->AddComponent<LineRenderer>());
    lightning = l;
    return l;
  }
  // Valid only for an index below the number of beams given to Make.
  LineRenderer* Beam(int i) const { return lightning->_beams[static_cast<size_t>(i)].Get(); }
  // A weightless unit-mass body.
  static Rigidbody* Body(const Vector3& at, int layer = Layers::Default) {
    auto* o = SceneObject::Create("body");
    o->SetLayer(layer);
    o->transform()->SetPosition(at);
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    o->AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
    return rb;
  }
  test::ShotRig rig;
  Lightning* lightning = nullptr;
};

TEST_F(LightningTest, TheMainBoltRunsFromTheLightningToHeightFourteenBelowTheTappedPoint) {
  Make(100);
  lightning->FireWeapon(10, 20);
  // Firing moves the lightning over the tapped x and z but keeps its own height, so that height
  // alone sets the length of the bolt.
  EXPECT_EQ(lightning->transform()->position(), Vector3(10, 100, 20));
  EXPECT_EQ(lightning->_target, Vector3(10, 14, 20));
  ASSERT_EQ(Beam(0)->positionCount(), 258);  // 3 x 86
  EXPECT_EQ(Beam(0)->GetPosition(0), Vector3(10, 100, 20));
  EXPECT_EQ(Beam(0)->GetPosition(257), Vector3(10, 14, 20));
  EXPECT_EQ(Beam(0)->startWidth, 1);
  // Each branch starts at point 15 i of the main bolt, is 1.25 to 2 times
  // 1.5 d points long, and stops short of the target.
  for (int i = 1; i < 4; ++i) {
    Vector3 from = Beam(0)->GetPosition(15 * i);
    EXPECT_EQ(Beam(i)->GetPosition(0), from);
    // The same truncation to whole points as in the bolt. If the bolt were straight and evenly
    // spaced, branch 1 would start about 81 above the target, so d = 121 and the branch has 151 to
    // 242 points.
    int d = static_cast<int>(1.5f * Vector3::Distance(from, {10, 14, 20}));
    EXPECT_GE(Beam(i)->positionCount(), static_cast<int>(1.25f * static_cast<float>(d)));
    EXPECT_LE(Beam(i)->positionCount(), 2 * d);
    EXPECT_EQ(Beam(i)->startWidth, 0.5f);
  }
}

TEST_F(LightningTest, WithOneBeamThereAreNoBranches) {
  Make(60, 1);
  lightning->FireWeapon(0, 0);
  EXPECT_EQ(lightning->_beamCount, 1);
  // The bolt is 60 - 14 = 46 long, and at three points per unit that is 138.
  EXPECT_EQ(Beam(0)->positionCount(), 138);
}

TEST_F(LightningTest, TheBoltThinsOutOverFourTenthsOfASecondAndAStrikeRestartsIt) {
  Make(60);
  lightning->FireWeapon(0, 0);
  Frame(0.02f);
  // After one frame 0.38 s of the 0.4 s remain, so the width is 0.95 of the full one. The branches
  // shrink by the same factor from 0.5.
  EXPECT_NEAR(Beam(0)->startWidth, 0.38f / 0.4f, 1e-4);
  EXPECT_NEAR(Beam(1)->startWidth, 0.5f * 0.38f / 0.4f, 1e-4);
  EXPECT_EQ(Beam(1)->endWidth, 0);
  for (int i = 0; i < 9; ++i) Frame(0.02f);  // 0.2 s in: a second strike
  lightning->FireWeapon(5, 0);
  EXPECT_EQ(Beam(0)->startWidth, 1);
  // These 19 frames end 0.38 s after the second strike. Without the restart the first strike's
  // fade would have ended after 10 of them, and the width would be zero here.
  for (int i = 0; i < 19; ++i) Frame(0.02f);
  EXPECT_GT(Beam(0)->startWidth, 0);
  Frame(0.02f);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Beam(i)->startWidth, 0) << i;
}

TEST_F(LightningTest, AStrikeFlashesTheSkyAndTheLight) {
  Make(60);
  // The value is static and may carry over from an earlier strike, so it is cleared for the 4 to
  // belong to this one.
  SkyChanger::_lightIntensityAdd = 0;
  lightning->FireWeapon(0, 0);
  EXPECT_TRUE(SkyChanger::_lightningFlash);
  EXPECT_EQ(SkyChanger::_lightIntensityAdd, 4);
  EXPECT_EQ(SkyChanger::_lightColourAdd, Color::White());
}

TEST_F(LightningTest, WithFewerFlashesAFourthStrikeInASecondLeavesTheSkyAlone) {
  Make(60);
  FlashLimiter::_reduceFlashes = true;
  int flashes = 0;
  for (int i = 0; i < 4; ++i) {
    // The strikes fall at 0, 0.1, 0.2 and 0.3 s, all inside one second.
    if (i > 0) Frame(0.1f);
    // Lowered before each strike, so that the flag read afterwards counts as 1 only if this strike
    // raised it.
    SkyChanger::_lightningFlash = false;
    lightning->FireWeapon(0, 0);
    flashes += SkyChanger::_lightningFlash;
  }
  EXPECT_EQ(flashes, 3);
  // The limit holds back only the flash; the bolt is drawn at full width as usual.
  EXPECT_EQ(Beam(0)->startWidth, 1);  // the fourth still struck
}

TEST_F(LightningTest, BlocksInTheSlabShatterAndTheirPiecesAreThrownInTheSameStrike) {
  Make(56);
  test::MakeGround();
  SceneObject* storey = Instantiate(test::TestStorey({.pieces = 4, .asleep = false}), {0, 14, 0},
                                    Quaternion::Identity());
  Instantiate(test::TestStorey({.pieces = 4, .asleep = false, .name = "Far"}), {10, 14, 0},
              Quaternion::Identity());
  Frame();
  BuildingBlock* block = storey->GetComponentInChildren<BuildingBlock>(true);
  lightning->FireWeapon(1.2f, 0);  // through the block and its pieces on the right
  EXPECT_TRUE(block->_shattered);
  // The count of one also shows that the second storey, 10 units away, was left whole.
  EXPECT_EQ(BuildingBlock::ShatteredCount(), 1);
  Frame();
  // The pieces on the right (in the slab) took impulse 2 at mass 5, those on
  // the left only one step of gravity.
  for (auto& ref : block->_childRigidbodies)
    if (Rigidbody* r = ref.Get()) {
      // One impulse of 2 on mass 5 gives a speed of 0.4, above the limit of 0.3. The sign of x
      // tells the sides apart, as the storey is centred on x 0.
      if (r->transform()->position().x > 0)
        EXPECT_GT(r->velocity().Magnitude(), 0.3f);
      else
        EXPECT_LT(r->velocity().Magnitude(), 0.1f);
    }
}

TEST_F(LightningTest, BodiesAreThrownAwayFromTheSlabCentreOncePerPass) {
  Make(56);
  // The slab's centre lies 12.5 below the lightning, here at height 43.5; the push directions are
  // measured from this point.
  const Vector3 c{0, 56 - 12.5f, 0};
  Rigidbody* right = Body(c + Vector3(0.3f, 0, 0));
  Rigidbody* above = Body(c + Vector3(0, 20, 1));
  // A body exactly at the centre has no direction to be pushed in, so it must stay at rest.
  Rigidbody* centre = Body(c);
  // Its box spans x 0.7 to 0.9, clear of the slab, while the box at 0.3 is reached.
  Rigidbody* outside = Body(c + Vector3(0.8f, 0, 0));
  Frame();
  lightning->FireWeapon(0, 0);
  Frame();
  EXPECT_NEAR(right->velocity().x, 4, 1e-3);  // two passes of impulse 2 on unit mass
  EXPECT_NEAR(right->velocity().Magnitude(), 4, 1e-3);
  // The push keeps its full strength at a distance and only its direction changes: about 3.995 up
  // and 0.2 along z.
  Vector3 up = (Vector3(0, 20, 1)).Normalized() * 4;
  EXPECT_NEAR(above->velocity().y, up.y, 1e-3);
  EXPECT_NEAR(above->velocity().z, up.z, 1e-3);
  EXPECT_EQ(centre->velocity(), Vector3::Zero());
  EXPECT_EQ(outside->velocity(), Vector3::Zero());
}

TEST_F(LightningTest, AShipOnTheUfoLayerIsBlastedInsteadOfPushed) {
  Make(56);
  Rigidbody* ship = Body({0, 40, 1}, Layers::UFO);
  auto* standIn = ship->sceneObject()->AddComponent<ShipStandIn>();
  Rigidbody* bare = Body({0, 42, 1}, Layers::UFO);  // no ship behaviour: left alone
  Frame();
  lightning->FireWeapon(0, 0);
  Frame();
  ASSERT_EQ(standIn->blasts.size(), 2u);  // once per damage pass
  EXPECT_EQ(standIn->blasts[0], Vector3(0, 40, 1));
  // The blast replaces the push: the ship gets two calls but no speed from the strike itself.
  EXPECT_EQ(ship->velocity(), Vector3::Zero());
  EXPECT_EQ(bare->velocity(), Vector3::Zero());
}

TEST_F(LightningTest, TheWeaponStrikesOnTheSideViewsPlaneAndGoesBackToThePool) {
  // The weapon is given no lightning by the test, so there has to be one in the scene when it
  // fires.
  Make(60);
  Vector3 screen = rig.camera->WorldToScreenPoint({7, 3, 0});
  Input::SetPointerPosition({screen.x, screen.y});
  auto* w = rig.pool->NewObject(TestLightningWeapon().Get<LightningWeapon>(), {}, {});
  w->FireWeapon(rig.input);
  EXPECT_NEAR(lightning->_target.x, 7, 1e-3);
  EXPECT_EQ(lightning->_target.z, 0);
  EXPECT_FALSE(w->sceneObject()->activeSelf());
}

class Lightning3DTest : public LightningTest {
 protected:
  Lightning3DTest() {
    // The base constructor has already built the side-view rig; tilting its camera down and making
    // it a perspective one turns it into the 3D view.
    rig.cameraObject->transform()->SetRotation(Quaternion::Euler(30, 0, 0));
    rig.camera->orthographic = false;
  }
};

TEST_F(Lightning3DTest, AHitStrikesThereAndAMissStrikesNothing) {
  Make(60);
  test::MakeGround();
  Frame();
  auto fire = [&](Vector2 pointer) {
    Input::SetPointerPosition(pointer);
    auto* w = rig.pool->NewObject(TestLightningWeapon().Get<LightningWeapon>(), {}, {});
    w->FireWeapon(rig.input);
    return w;
  };
  LightningWeapon* hit = fire({700, 400});
  EXPECT_FALSE(hit->sceneObject()->activeSelf());
  // The target height is fixed at 14 wherever the ground is hit; only x and z come from the hit.
  EXPECT_EQ(lightning->_target.y, 14);
  EXPECT_NE(lightning->_target.z, 0);
  const Vector3 before = lightning->_target;
  const float ready = FireWeaponBase::ReadyToFireTime();
  // Time has to move on here: with a cool-down of zero, a second shot in the same frame would
  // leave the ready time unchanged.
  Frame();
  LightningWeapon* miss = fire({540, 1900});  // the sky
  EXPECT_EQ(lightning->_target, before);
  // A miss still counts as a shot: it moves the ready time on, and the weapon goes back to the
  // pool.
  EXPECT_GT(FireWeaponBase::ReadyToFireTime(), ready);
  EXPECT_FALSE(miss->sceneObject()->activeSelf());
}

}  // namespace
}  // namespace rubble
