/*
 * Flies the bomber and the attack plane over a target and checks their paths, timing, sounds and
 * what they drop or fire. Each fixture has a helper that turns a world point into a screen
 * position and fires the plane's template there; the tests then run frame by frame until the plane
 * goes inactive. The side view has fixed entry points, while the 3D fixtures lay the run over the
 * point where the tap hits the ground. There the expected values come from the test's own raycast
 * with the same pointer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/weapons/plane_templates.h"
#include "input/input_process.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/time.h"
#include "support/city_fixture.h"
#include "weapons/bombs/bomb.h"
#include "weapons/planes/bomber_plane.h"
#include "weapons/planes/bomber_plane_a10.h"
#include "support/weapon_rig.h"

namespace rubble {
namespace {

class BomberTest : public test::WeaponTest {
 protected:
  explicit BomberTest(bool orthographic = true) : WeaponTest(orthographic) {}
  // Only x is chosen; the height of 3 is the same for each flight.
  BomberPlane* Fly(float targetX) {
    return Fire<BomberPlane>(WeaponTemplates::Bomber(), Screen({targetX, 3, 0}));
  }
  int Bombs() const { return test::LiveObjectsNamed("PlaneBomb"); }
};

TEST_F(BomberTest, DropsFiveBombsOnTheSpecifiedScheduleAndLeavesPastTheCity) {
  BomberPlane* plane = Fly(-10);
  // The rig's view ends well inside x 20, so the authored entry point holds.
  EXPECT_LT(Vector3::Distance(plane->transform()->position(), {20, 26.5f, -6}), 1e-3f);
  EXPECT_EQ(Played("BomberDrone"), 1);
  // Negative until the first drop condition is seen, so that only the first such step is recorded.
  float dropStart = -1;
  std::vector<float> dropTimes;
  int bombs = 0;
  float t = 0;
  // The step limit ends the loop even if the plane never goes inactive; the check after it then
  // fails.
  for (int step = 1; step <= 600 && plane->sceneObject()->activeSelf(); ++step) {
    // Taken before the frame, because the plane decides on dropping from the position it had
    // before it moved. For the target at -10 that means the first step that starts below x 5.
    float before = plane->transform()->position().x;
    Frame(0.02f);  // one physics step a frame
    t += 0.02f;
    if (dropStart < 0 && before - 15 < -10) dropStart = t;        // the step that saw x - 15 < -10
    EXPECT_NEAR(plane->transform()->position().y, 26.5f, 1e-4f);  // level flight
    if (Bombs() > bombs) {
      bombs = Bombs();
      dropTimes.push_back(t);
    }
  }
  EXPECT_FALSE(plane->sceneObject()->activeSelf());
  EXPECT_LT(plane->transform()->position().x, -30);
  ASSERT_EQ(dropTimes.size(), 5u);
  EXPECT_GT(dropStart, 0);
  // The tolerance is one step of 0.02 s and a hair more, as a drop can only show at the end of a
  // step.
  EXPECT_NEAR(dropTimes[0] - dropStart, 0.5f, 0.021f);
  for (size_t i = 1; i < dropTimes.size(); ++i)
    EXPECT_NEAR(dropTimes[i] - dropTimes[i - 1], 0.3f, 0.021f);
  EXPECT_EQ(Played("BombWhistle"), 5);
}

TEST_F(BomberTest, RocksSpinsItsPropellersAndFliesTowardsMinusX) {
  BomberPlane* plane = Fly(-10);
  ASSERT_FALSE(plane->_propellors.empty());
  Transform* prop = plane->_propellors[0].Get();
  Quaternion before = prop->localRotation();
  Frame(0.02f);
  // The roll swings between -5 and 5 degrees with the game clock, so it is computed after the
  // frame from the same time the plane used.
  float roll = 5 * std::sin(2 * static_cast<float>(Time::time()));
  EXPECT_LT(Quaternion::Angle(plane->transform()->rotation(), Quaternion::Euler(0, -90, roll)),
            0.01f);
  EXPECT_NEAR(Quaternion::Angle(before, prop->localRotation()), 160,
              0.5f);  // 200 is 160 the short way
  EXPECT_LT(plane->transform()->position().x, 20);
}

TEST_F(BomberTest, ASideViewBombDriftsOntoThePlayPlaneByTheTargetHeight) {
  // The plane enters at x 20, and 20 - 15 = 5 is already below 10. The first bomb comes 0.5 s
  // later, at about frame 25 of the 40 allowed.
  BomberPlane* plane = Fly(10);  // dropping from the first step
  Bomb* bomb = nullptr;
  for (int i = 0; i < 40 && !bomb; ++i) {
    Frame(0.02f);
    auto bombs = test::LiveBombs();
    if (!bombs.empty()) bomb = bombs[0];
  }
  ASSERT_NE(bomb, nullptr);
  EXPECT_LT(bomb->transform()->position().z, -5);  // leaves the lane
  float target = plane->_targetPos.y;
  // Stops when the bomb has fallen to the target's height, the moment at which its drift from the
  // lane should be complete.
  for (int i = 0; i < 400 && bomb->transform()->position().y > target; ++i) Frame(0.02f);
  EXPECT_NEAR(bomb->transform()->position().z, 0, 1.0f);
}

class Bomber3DTest : public BomberTest {
 protected:
  // The ground is made here so that a tap has something to hit; a tap on the sky still hits
  // nothing.
  Bomber3DTest() : BomberTest(false) { test::MakeGround(); }
};

TEST_F(Bomber3DTest, CrossesAboveTheTappedPointAndASkyTapSendsNone) {
  Frame();
  Input::SetPointerPosition({540, 400});
  RaycastHit hit;
  ASSERT_TRUE(rig.input->Raycast3D(hit));
  BomberPlane* plane = Fire<BomberPlane>(WeaponTemplates::Bomber(), {540, 400});
  // In and out just out of sight, level above the tapped point.
  Vector3 at = plane->transform()->position();
  EXPECT_NEAR(at.y, hit.point.y + plane->_height3D, 1e-3f);
  EXPECT_NEAR(at.z, hit.point.z, 1e-3f);
  // Viewport x runs from 0 at the left edge to 1 at the right, so the plane enters beyond the
  // right edge and leaves beyond the left.
  EXPECT_GT(rig.camera->WorldToViewportPoint(at).x, 1);
  EXPECT_LT(rig.camera->WorldToViewportPoint({plane->ExitX(), at.y, at.z}).x, 0);
  EXPECT_EQ(plane->_targetPos, hit.point);
  EXPECT_FLOAT_EQ(plane->transform()->lossyScale().x, plane->_perspectiveScale);
  BomberPlane* none = Fire<BomberPlane>(WeaponTemplates::Bomber(), {540, 1900});
  // The plane is still taken from its template, but with no point to fly to it is inactive as soon
  // as it has been fired.
  EXPECT_FALSE(none->sceneObject()->activeSelf());
}

class AttackPlaneTest : public test::WeaponTest {
 protected:
  explicit AttackPlaneTest(bool orthographic = true) : WeaponTest(orthographic) {}
  BomberPlaneA10* Strafe(const Vector3& at) {
    return Fire<BomberPlaneA10>(WeaponTemplates::AttackPlane(), Screen(at));
  }
};

TEST_F(AttackPlaneTest, ThePassFollowsItsPathAndFiresAboutFortyFiveTracersAtSixtyFps) {
  BomberPlaneA10* plane = Strafe({-2, 14.2f, 0});
  // The start lies 27 to the right of the target at height 35, in the lane at z -6.
  EXPECT_LT(Vector3::Distance(plane->_startPos, {-2 + 27.0f, 35, -6}), 1e-3f);
  Transform* model = plane->_planeObject.Get();
  int fired = 0;
  for (int i = 0; i < 2000 && plane->sceneObject()->activeSelf(); ++i) {
    float before = plane->_transition;
    Quaternion turn = model->rotation();
    Frame(1.0f / 60);
    float t = plane->_transition;
    // The transition begins at or below 0 while the plane approaches and passes 1 as it leaves;
    // the path is checked only in between.
    if (t >= 0 && t <= 1) {
      // The root flies level, 30 units to the left over the pass: from x 25 to x -5, and over the
      // target at 0.9. The dive is in the model alone, which hangs below the root by 10 times the
      // curve.
      Vector3 root = plane->_startPos - Vector3::Right() * (30 * t);
      EXPECT_LT(Vector3::Distance(plane->transform()->position(), root), 1e-3f);
      EXPECT_NEAR(model->position().y, root.y - 10 * plane->_curve.Evaluate(t), 1e-3f);
    }
    if (plane->BulletsFired() > fired) {
      EXPECT_GT(t, 0.3f);
      EXPECT_LT(t, 0.55f);
      fired = plane->BulletsFired();
    }
    // It rolls only inside (0.4, 0.8): elsewhere in the pass the model holds its attitude.
    if (before >= 0 && t <= 1) {
      // The model turns at 85 degrees a second, about 1.42 in a frame at 60 fps.
      float turned = Quaternion::Angle(turn, model->rotation());
      if (t > 0.4f && t < 0.8f) {
        EXPECT_NEAR(turned, 85.0f / 60, 0.01f) << t;
      } else {
        EXPECT_LT(turned, 1e-2f) << t;
      }
    }
  }
  EXPECT_NEAR(fired, 45, 2);
  // The cannon sound is played once for the whole burst, not for each tracer.
  EXPECT_EQ(Played("CannonBurst"), 1);
  EXPECT_EQ(Played("AttackDive"), 1);
}

TEST_F(AttackPlaneTest, ItComesInFromBeyondTheViewAndGoesBackPastTheCity) {
  BomberPlaneA10* plane = Strafe({-2, 14.2f, 0});
  // The model's position is compared with the right edge of the view, since the model is what the
  // player sees.
  float right = rig.camera->ViewportToWorldPoint({1, 0.5f, 0.5f}).x;
  EXPECT_GE(plane->_planeObject->position().x, right);
  EXPECT_LE(plane->_transition, 0);
  float lastX = 0;
  for (int i = 0; i < 2000 && plane->sceneObject()->activeSelf(); ++i) {
    // Read before each frame, so that it ends as the place from which the plane made its last
    // move. The pass itself ends at x -5, so the plane has to fly on well past it.
    lastX = plane->transform()->position().x;
    Frame(1.0f / 60);
  }
  EXPECT_FALSE(plane->sceneObject()->activeSelf());
  EXPECT_LT(lastX, -29);
}

TEST_F(AttackPlaneTest, TracersPushWhatTheyHitAndAreGoneOnTheirFirstContact) {
  auto* target = SceneObject::Create("target");
  target->transform()->SetPosition({0, 2, 0});
  auto* rb = target->AddComponent<Rigidbody>();
  // Without gravity, any downward speed of the target comes from the tracer.
  rb->SetUseGravity(false);
  target->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
  SceneObject* tracer =
      Instantiate(WeaponTemplates::Tracer(), {0, 8, 0}, Quaternion::LookRotation(Vector3::Down()));
  // The box's top is at height 3, so the tracer covers 5 units at 50 a second and hits after about
  // 0.1 s.
  tracer->GetComponent<Rigidbody>()->SetVelocity({0, -50, 0});
  Ref<SceneObject> alive = tracer;
  for (int i = 0; i < 20 && alive; ++i) Frame();
  EXPECT_FALSE(alive);
  EXPECT_LT(rb->velocity().y, -0.1f);
  EXPECT_EQ(test::LiveObjectsNamed("BulletHit"), 1);
}

class AttackPlane3DTest : public AttackPlaneTest {
 protected:
  AttackPlane3DTest() : AttackPlaneTest(false) { test::MakeGround(); }
};

TEST_F(AttackPlane3DTest, TheRunIsLaidOverTheTappedPointAndASkyTapSendsNone) {
  Frame();
  Input::SetPointerPosition({540, 400});
  RaycastHit hit;
  ASSERT_TRUE(rig.input->Raycast3D(hit));
  BomberPlaneA10* plane = Fire<BomberPlaneA10>(WeaponTemplates::AttackPlane(), {540, 400});
  // The offset is the side view's: 27 to the right, and 35 - 14.2 = 20.8 above the tapped point,
  // here without a separate lane in z.
  EXPECT_LT(Vector3::Distance(plane->_startPos, hit.point + Vector3(27, 35 - 14.2f, 0)), 1e-3f);
  EXPECT_LE(plane->_transition, 0);  // in from out of sight
  EXPECT_GT(rig.camera->WorldToViewportPoint(plane->transform()->position()).x, 1);
  BomberPlaneA10* none = Fire<BomberPlaneA10>(WeaponTemplates::AttackPlane(), {540, 1900});
  EXPECT_FALSE(none->sceneObject()->activeSelf());
}

}  // namespace
}  // namespace rubble
