#include <gtest/gtest.h>

#include "game/game.h"
#include "game/weapon_defaults.h"
#include "input/input_process.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/time.h"
#include "pool/pool_manager.h"
#include "support/play_fixture.h"
#include "ui/menu.h"
#include "weapons/earthquake/earth_quake.h"
#include "weapons/register_weapons.h"

namespace rubble {
namespace {

// A quake that shakes every layer within 10 units for one second.
const Template& TestQuake() {
  static Template t("EarthQuake", [] {
    auto* o = SceneObject::Create("quake");
    o->SetLayer(test::kProjectileLayer);
    auto* q = o->AddComponent<EarthQuake>();
    q->_startEarthQuakePower = 3;
    q->_endEarthQuakePower = 9;
    q->_earthQuakeTime = 1;
    q->_effectDistance = 10;
    q->_effectMask = LayerMask::All();
    q->_cameraStartShakePower = 0.5f;
    q->_cameraEndShakePower = 2;
    q->_fireCoolDownTime = 0;
    return o;
  });
  return t;
}

class EarthquakeTest : public test::PlayTest {
 protected:
  EarthquakeTest() { rig = test::MakeShotRig(canvas, {TestQuake().Get<EarthQuake>()}); }
  EarthQuake* Fire() {
    auto* q = rig.pool->NewObject(TestQuake().Get<EarthQuake>(), {}, {});
    q->FireWeapon(rig.input);
    return q;
  }
  // A weightless body at rest, one unit of mass.
  static Rigidbody* Body(const Vector3& at) {
    auto* o = SceneObject::Create("body");
    o->transform()->SetPosition(at);
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    o->AddComponent<BoxCollider>();
    return rb;
  }
  Vector3 CameraAt() const { return rig.cameraObject->transform()->position(); }
  test::ShotRig rig;
};

TEST_F(EarthquakeTest, DefaultRecordComesFromTheTemplateAndFiringUsesTheSavedOne) {
  RegisterWeapons();
  WeaponSettings s;
  ASSERT_TRUE(WeaponDefaults::Fill(WeaponRecord::Earthquake, rig.menu, s));
  EXPECT_EQ(s.EarthquakeSettings->StartForce, 3);
  EXPECT_EQ(s.EarthquakeSettings->EndForce, 9);

  EarthQuake* q = Fire();  // no record yet: the authored strengths
  EXPECT_EQ(q->StartEarthquakePower, 3);
  EXPECT_EQ(q->EndEarthquakePower, 9);
  Game::WeaponSettings().EarthquakeSettings = std::make_shared<EarthquakeSettings>();
  *Game::WeaponSettings().EarthquakeSettings = {7, 70};
  q = Fire();
  EXPECT_EQ(q->StartEarthquakePower, 7);
  EXPECT_EQ(q->EndEarthquakePower, 70);
}

TEST_F(EarthquakeTest, PushesAreHorizontalAndStartAtTheStartStrength) {
  Rigidbody* body = Body({3, 0, 0});
  Frame();
  Fire();
  Frame();  // one physics step of the first push
  Vector3 v = body->velocity();
  EXPECT_EQ(v.y, 0);
  EXPECT_GT(v.Magnitude(), 0);
  // At most 3 (the start strength) for one 0.02 s step on one unit of mass.
  EXPECT_LE(v.Magnitude(), 3 * 0.02f + 1e-4f);
}

TEST_F(EarthquakeTest, OnlyBodiesInTheSphereAtTheStartAreShaken) {
  Rigidbody* leaving = Body({9, 0, 0});
  Frame();
  Fire();
  Rigidbody* late = Body({2, 0, 0});
  leaving->transform()->SetPosition({40, 0, 0});
  Step(20);
  EXPECT_EQ(late->velocity(), Vector3::Zero());
  EXPECT_GT(leaving->velocity().Magnitude(), 0);
}

TEST_F(EarthquakeTest, CameraShakesWithinTheAmplitudeAndEndsAtItsRestPosition) {
  const Vector3 rest = CameraAt();
  Fire();
  EXPECT_LE(Vector3::Distance(CameraAt(), rest), 0.5f + 1e-4f);  // the first step, at once
  bool moved = false;
  for (int i = 0; i < 45; ++i) {
    Frame();
    // The player drags the camera along meanwhile: it makes no lasting difference.
    rig.cameraObject->transform()->Translate({0.3f, 0, 0});
    moved |= Vector3::Distance(CameraAt(), rest) > 1e-3f;
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(EarthQuake::RunningQuakes(), 1);
  Step(10);  // past the one second
  EXPECT_EQ(CameraAt(), rest);
  EXPECT_EQ(EarthQuake::RunningQuakes(), 0);
}

TEST_F(EarthquakeTest, TheQuakeEndsOnTheFirstFrameAtItsEndTimeWithoutAPushAndGoesBackToThePool) {
  Rigidbody* body = Body({3, 0, 0});
  Frame();
  EarthQuake* q = Fire();
  const double end = Time::time() + 1;
  int frames = 0;
  while (EarthQuake::RunningQuakes() > 0 && frames < 100) {
    EXPECT_LT(Time::time(), end);  // still before the end time
    Frame();
    ++frames;
  }
  EXPECT_GE(Time::time(), end);  // the end frame: camera back, weapon recycled
  body->SetVelocity(Vector3::Zero());
  Frame();  // the step that would carry a push made in the end frame
  EXPECT_EQ(body->velocity(), Vector3::Zero());
  EXPECT_FALSE(q->sceneObject()->activeSelf());
}

TEST_F(EarthquakeTest, OverlappingQuakesPutTheCameraBackWhereItStoodBeforeTheFirst) {
  const Vector3 rest = CameraAt();
  Fire();
  Step(25);
  Fire();  // starts from a shaken camera
  Step(30);
  EXPECT_NE(CameraAt(), rest);  // the second still shakes after the first ended
  Step(30);
  EXPECT_EQ(CameraAt(), rest);
  EXPECT_EQ(EarthQuake::RunningQuakes(), 0);
}

}  // namespace
}  // namespace rubble
