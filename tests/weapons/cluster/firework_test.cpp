/*
 * Fires rockets through the shared weapon rig, steps frames until each one bursts, and checks the
 * climb, the burst height, the push on nearby bodies and the light and sound left behind. Force
 * and radius come from a record in the global game settings, so a test sets that record before it
 * launches. The burst is seen from outside as the rocket's object going inactive, after which its
 * last position can still be read.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/weapons/cluster_templates.h"
#include "game/game.h"
#include "input/input_process.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "presentation/sky_changer.h"
#include "support/city_fixture.h"
#include "weapons/cluster/firework.h"
#include "support/weapon_rig.h"

namespace rubble {
namespace {

class FireworkTest : public test::WeaponTest {
 protected:
  explicit FireworkTest(bool orthographic = true) : WeaponTest(orthographic) {}
  Firework* Launch(float x = 1) {
    return Fire<Firework>(WeaponTemplates::Firework(), Screen({x, 5, 0}));
  }
  void SetRecord(float force, float radius) {
    Game::WeaponSettings().FireworkSettings = std::make_shared<FireworkSettings>();
    *Game::WeaponSettings().FireworkSettings = {force, radius};
  }
  // A floating body beside the burst, within any radius the tests use.
  Rigidbody* Bystander(const Vector3& at) {
    auto* o = SceneObject::Create("bystander");
    o->transform()->SetPosition(at);
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    o->AddComponent<BoxCollider>();
    return rb;
  }
  // Steps until the rocket has burst; the seconds it flew.
  float FlyToBurst(Firework* f) {
    float t = 0;
    // The cap is 200 frames, or 4 s, while the longest climb, from 10 to 27 at 12 units a second,
    // takes about 1.4 s. A rocket that never bursts therefore fails the check below instead of
    // hanging the test.
    for (int i = 0; i < 200 && f->sceneObject()->activeSelf(); ++i, t += 0.02f) {
      // Still rising: it was not above its height when this frame began.
      EXPECT_LE(f->transform()->position().y - 12 * 0.02f, f->_explodePoint + 1e-4f);
      Frame();
    }
    EXPECT_FALSE(f->sceneObject()->activeSelf());
    return t;
  }
};

TEST_F(FireworkTest, RisesFromTenAndBurstsAboveItsHeightWithFlashEffectAndSound) {
  Firework* f = Launch();
  EXPECT_EQ(f->SkyColour(), Color(2, 0, 0, 1));
  EXPECT_LT(Vector3::Distance(f->transform()->position(), {1, 10, -3.5f}), 1e-4f);
  float burstAt = f->_explodePoint;
  float seconds = FlyToBurst(f);
  EXPECT_GT(f->transform()->position().y, burstAt);
  // A burst height of 20 gives (20 - 10) / 12, about 0.83 s. The tolerance covers the burst
  // falling on a whole frame of 0.02 s.
  EXPECT_NEAR(seconds, (burstAt - 10) / 12, 0.05f);
  EXPECT_EQ(test::LiveObjectsNamed("FireworkBurst"), 1);
  EXPECT_EQ(Played("FireworkWhistle"), 1);
  EXPECT_EQ(Played("FireworkPop"), 1);
  EXPECT_FLOAT_EQ(SkyChanger::_lightIntensityAdd, f->LightIntensity());
  EXPECT_EQ(SkyChanger::_lightColourAdd, Color(2, 0, 0, 1));
}

TEST_F(FireworkTest, BurstHeightsAreTheWholeNumbersTwentyToTwentySeven) {
  float lo = 100, hi = 0;
  for (int i = 0; i < 200; ++i) {
    // The height is already drawn when the pool hands the rocket out, so nothing has to be fired.
    // Over 200 draws both ends of the range are all but certain to turn up.
    Firework* f = rig.pool->NewObject(WeaponTemplates::Firework().Get<Firework>(), {}, {});
    lo = std::min(lo, f->_explodePoint);
    hi = std::max(hi, f->_explodePoint);
    EXPECT_EQ(f->_explodePoint, static_cast<float>(static_cast<int>(f->_explodePoint)));
    f->Recycle();
  }
  EXPECT_EQ(lo, 20);
  EXPECT_EQ(hi, 27);
}

TEST_F(FireworkTest, TheSavedRecordSetsForceAndRadiusAndAnAbsentOneTheAuthored) {
  Firework* authored = Launch();
  EXPECT_EQ(authored->ExplosionForce, authored->DefaultExplosionForce());
  EXPECT_EQ(authored->BlastRadius, authored->DefaultBlastRadius());
  SetRecord(123, 7);
  Firework* saved = Launch();
  EXPECT_EQ(saved->ExplosionForce, 123);
  EXPECT_EQ(saved->BlastRadius, 7);
}

TEST_F(FireworkTest, ABlastPushesWhatIsNearAndBelowTheThresholdNothing) {
  for (float force : {300.0f, 0.005f}) {
    SetRecord(force, 6);
    Firework* f = Launch();
    // Two units to the side of the climb and half a unit above the burst height, so well inside
    // the radius of 6 for whatever height was drawn.
    Rigidbody* near = Bystander({3, f->_explodePoint + 0.5f, -3.5f});
    FlyToBurst(f);
    Frame();
    EXPECT_EQ(near->velocity().Magnitude() > 0.1f, force > 1) << force;
    // The effect appears for the weak force too; only the push depends on the threshold.
    EXPECT_EQ(test::LiveObjectsNamed("FireworkBurst"), 1);
    near->sceneObject()->Destroy();
    Step(250);  // the effect goes back
  }
  EXPECT_EQ(Played("FireworkPop"), 2);
}

TEST_F(FireworkTest, LaunchesEvenWhileAUiElementIsSelected) {
  EventSystem::current()->SetSelectedGameObject(canvas->sceneObject());
  float ready = FireWeaponBase::ReadyToFireTime();
  Firework* f = Launch();
  EXPECT_TRUE(f->Flying());
  EXPECT_EQ(FireWeaponBase::ReadyToFireTime(), ready);  // it records no cooldown of its own
  // The selection belongs to the current event system, so it is cleared before the test ends.
  EventSystem::current()->SetSelectedGameObject(nullptr);
}

class Firework3DTest : public FireworkTest {
 protected:
  Firework3DTest() : FireworkTest(false) { test::MakeGround(); }
};

TEST_F(Firework3DTest, RisesUnderTheTappedPointAndASkyTapLaunchesNothing) {
  Frame();
  RaycastHit hit;
  Input::SetPointerPosition({700, 400});
  // The test casts the same ray itself to learn the expected point; without a hit there would be
  // nothing to compare with.
  ASSERT_TRUE(rig.input->Raycast3D(hit));
  Firework* f = Fire<Firework>(WeaponTemplates::Firework(), {700, 400});
  EXPECT_NEAR(f->transform()->position().x, hit.point.x, 1e-3);
  EXPECT_NEAR(f->transform()->position().z, hit.point.z, 1e-3);
  EXPECT_EQ(f->transform()->position().y, 10);
  // A refused launch still returns the copy, only inactive.
  Firework* none = Fire<Firework>(WeaponTemplates::Firework(), {540, 1900});
  EXPECT_FALSE(none->sceneObject()->activeSelf());
}

}  // namespace
}  // namespace rubble
