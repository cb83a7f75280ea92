/*
 * Fires the portal weapon at points on the screen and checks where the two linked portals open and
 * what happens to a body that enters one of them. Portals are placed through a real shot, since
 * the fixture turns a world point into a tap. Bodies then either travel into a portal over stepped
 * frames or are handed straight to its trigger callback, which leaves no physics step to blur the
 * expected numbers. Position, velocity, drag and tag afterwards tell whether the transfer took
 * place. A sideways or upward jump counts as proof, because the free bodies used here have no
 * gravity and keep a straight line.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "city/building_block.h"
#include "city/joints_connected.h"
#include "content/weapons/portal_templates.h"
#include "input/input_process.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "support/city_fixture.h"
#include "support/weapon_rig.h"
#include "weapons/framework/fire_weapon_base.h"
#include "weapons/portals/portal.h"
#include "weapons/portals/portal_controller.h"
#include "weapons/portals/portal_weapon.h"

namespace rubble {
namespace {

// The portal pair is built once per test, before any shot, so both portals exist unplaced from the
// start. The flag picks the camera: orthographic for the side view, perspective for the derived 3D
// fixture.
class PortalTest : public test::WeaponTest {
 protected:
  explicit PortalTest(bool orthographic = true) : WeaponTest(orthographic) {
    SceneGraph::CreationScope scope;
    controller = WeaponTemplates::BuildPortalPair(orthographic);
  }
  Portal* First() const { return controller->_portal[0].Get(); }
  Portal* Second() const { return controller->_portal[1].Get(); }
  // Converts a world point to its screen position and fires there. The returned weapon may already
  // be inactive, as it goes back as soon as the portal is placed.
  PortalWeapon* Place(const Vector3& at) {
    return Fire<PortalWeapon>(WeaponTemplates::PortalWeapon(), Screen(at));
  }
  // A free body without gravity, moving at `v`.
  Rigidbody* Body(const char* name, const Vector3& at, const Vector3& v = {}) {
    auto* o = SceneObject::Create(name);
    o->transform()->SetPosition(at);
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity(v);
    o->AddComponent<SphereCollider>()->SetRadius(0.3f);
    return rb;
  }
  PortalController* controller = nullptr;
};

TEST_F(PortalTest, TapsPlaceThePortalsInTurnAndTheWeaponGoesStraightBack) {
  EXPECT_FALSE(First()->Placed());
  PortalWeapon* w = Place({-3, 4, 0});
  EXPECT_FALSE(w->sceneObject()->activeSelf());
  EXPECT_TRUE(First()->Placed());
  EXPECT_FALSE(Second()->Placed());
  EXPECT_TRUE(First()->_look->activeSelf());
  EXPECT_TRUE(First()->_particles->isPlaying());
  EXPECT_LT(Vector3::Distance(First()->transform()->position(), {-3, 4, 0}), 1e-3f);
  Place({3, 4, 0});
  EXPECT_LT(Vector3::Distance(Second()->transform()->position(), {3, 4, 0}), 1e-3f);
  Place({0, 8, 0});  // the third tap moves the first again
  EXPECT_LT(Vector3::Distance(First()->transform()->position(), {0, 8, 0}), 1e-3f);
  EXPECT_EQ(First()->_connectedPortal.Get(), Second());
  // One opening sound for each tap, including the one that only moved a portal.
  EXPECT_EQ(Played("PortalOpen"), 3);
}

TEST_F(PortalTest, WithOnlyOnePortalNothingPasses) {
  Place({-3, 4, 0});
  // At 6 units a second the stone crosses the portal's height of 4 after half a second and ends
  // near y = 7 - 9 = -2.
  Rigidbody* rb = Body("stone", {-3, 7, 0}, {0, -6, 0});
  Step(75);  // a second and a half: down through the portal and well below it
  EXPECT_LT(rb->transform()->position().y, 0);
  // A transfer would have changed x, so an unchanged x means it fell straight through.
  EXPECT_NEAR(rb->transform()->position().x, -3, 1e-3f);
  EXPECT_EQ(Played("PortalWhoosh"), 0);
}

TEST_F(PortalTest, AFallingBodyLeavesTheFarPortalWithItsVelocityAndIsNotSentBack) {
  Place({-3, 4, 0});
  Place({3, 4, 0});
  Rigidbody* rb = Body("stone", {-3, 7, 0}, {0, -6, 0});
  SceneObject* o = rb->sceneObject();
  bool passed = false;
  // The stone needs half a second, about 25 frames, to cover the 3 units to the portal. The limit
  // of 40 makes a missed transfer fail instead of hanging.
  for (int i = 0; i < 40 && !passed; ++i) {
    Frame();
    // Its velocity has no x part, so only the transfer can bring x above 0.
    passed = o->transform()->position().x > 0;
  }
  ASSERT_TRUE(passed);
  EXPECT_LT(Vector3::Distance(rb->velocity(), {0, -6, 0}), 1e-3f);
  // An arrived body wears the far portal's tag while it is still inside that portal's trigger.
  // Without such a mark, arriving there would look the same as entering.
  EXPECT_EQ(o->tag(), Second()->_portalTag);
  EXPECT_EQ(Played("PortalWhoosh"), 1);
  // Runs only until the tag is dropped, which happens once the stone has left the far trigger.
  for (int i = 0; i < 60 && o->CompareTag(Second()->_portalTag); ++i) Frame();
  EXPECT_EQ(o->tag(), "NoPortal");
  EXPECT_NEAR(o->transform()->position().x, 3, 1e-3f);  // it went on falling below the far portal
  EXPECT_LT(o->transform()->position().y, 4 - 2);
  EXPECT_EQ(Played("PortalWhoosh"), 1);
}

// The side views' cars drive in lanes in front of the buildings (z -4 to -8):
// a ring tapped on the street takes them too, as it looks on the screen.
TEST_F(PortalTest, InTheSideViewACarInItsLaneDrivesIntoTheRingOnTheStreet) {
  // Both rings are asked for at z 0, while the cars below run at z -4.2 to -7.9, so a ring has to
  // reach well towards the camera to catch them.
  Place({0, 1, 0});
  Place({8, 6, 0});
  for (float lane : {-4.2f, -6.3f, -7.9f}) {
    Rigidbody* rb = Body("car", {-4, 1, lane}, {6, 0, 0});
    rb->sceneObject()->SetLayer(Layers::Car);
    SceneObject* o = rb->sceneObject();
    bool passed = false;
    // The car has 4 units to go at 6 a second, about 34 frames, and 60 frames leave room for 7.2
    // units.
    for (int i = 0; i < 60 && !passed; ++i) {
      Frame();
      // With gravity off the car stays at height 1 until the second portal, at height 6, lets it
      // out.
      passed = o->transform()->position().y > 4;
    }
    EXPECT_TRUE(passed) << "lane " << lane;
    EXPECT_EQ(o->tag(), Second()->_portalTag) << "lane " << lane;
    // Each lane starts without the previous car. The extra frame is there because destruction
    // takes effect only at the end of a frame.
    o->Destroy();
    Frame();
  }
}

// One speed at the moment of entry and the drag the body should have afterwards.
struct DragCase {
  float speed;
  float drag;
};
// GoogleTest finds this overload by argument lookup and uses it to print the parameter, so a case
// is shown by its speed instead of as raw bytes.
void PrintTo(const DragCase& c, std::ostream* os) {
  *os << c.speed;
}

class PortalDragTest : public PortalTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(PortalDragTest, AFastBodyKeepsSomeDragAndTheRestNone) {
  Place({-3, 4, 0});
  Place({3, 4, 0});
  Rigidbody* rb = Body("stone", {-3, 4, 0}, {GetParam().speed, 0, 0});
  // A starting drag of 3 differs from every expected result, so a drag left untouched would fail
  // the test.
  rb->SetDrag(3);
  // Called directly, without a frame in between, so that drag cannot slow the body before the
  // portal reads its speed.
  First()->OnTriggerEnter(rb->sceneObject()->GetComponent<Collider>());
  EXPECT_EQ(rb->drag(), GetParam().drag);
  EXPECT_LT(Vector3::Distance(rb->transform()->position(), {3, 4, 0}), 1e-3f);
}

// The limit is strict: at exactly 20 the drag becomes 0, and at 20.5 it becomes 0.5.
INSTANTIATE_TEST_SUITE_P(Speeds, PortalDragTest,
                         ::testing::Values(DragCase{20, 0}, DragCase{20.5f, 0.5f}, DragCase{1, 0}));

TEST_F(PortalTest, AMissileKeepsItsDragLosesItsTagAndItsTrail) {
  Place({-3, 4, 0});
  Place({3, 4, 0});
  // Flying fast high above the portals, drawing its trail.
  Rigidbody* rb = Body("missile", {-3, 30, 0}, {30, 0, 0});
  rb->SetDrag(2);
  SceneObject* o = rb->sceneObject();
  o->SetTag("Missile");
  auto* trail = SceneObject::Create("trail", o->transform())->AddComponent<TrailRenderer>();
  // At 30 units a second the missile moves 0.6 per step, enough for the trail to gain several
  // points. The check below makes sure there is a trail to clear.
  Step(3);
  ASSERT_GT(trail->positionCount(), 1);
  First()->OnTriggerEnter(o->GetComponent<Collider>());
  // A stone this fast would have its drag changed; the "Missile" tag, set before it enters, is
  // what keeps the 2.
  EXPECT_EQ(rb->drag(), 2);
  // The far portal's tag replaces "Missile", as an object carries one tag at a time.
  EXPECT_EQ(o->tag(), Second()->_portalTag);
  EXPECT_EQ(trail->positionCount(), 1);  // only the object's own position
}

TEST_F(PortalTest, HeldObjectsAreCutLooseFromAllButTheirFirstJoint) {
  Place({-3, 4, 0});
  Place({3, 4, 0});
  Rigidbody* rb = Body("held", {-3, 4, 0});
  SceneObject* o = rb->sceneObject();
  o->SetTag("ConnectedJoints");
  auto* joints = o->AddComponent<JointsConnected>();
  // The joints have no connected body. The test only looks at which entries of the list survive
  // the passage.
  for (int i = 0; i < 3; ++i) joints->_joints.push_back(o->AddComponent<FixedJoint>());
  First()->OnTriggerEnter(o->GetComponent<Collider>());
  Frame();  // destruction lands at the end of the frame
  // The entries test false once their joint is destroyed, so the list keeps its length and only
  // the first still points at a joint.
  EXPECT_TRUE(joints->_joints[0]);
  EXPECT_FALSE(joints->_joints[1]);
  EXPECT_FALSE(joints->_joints[2]);
}

TEST_F(PortalTest, AWholeBlockPassesAndItsPiecesWearTheTagWithIt) {
  Place({-3, 4, 0});
  Place({3, 12, 0});
  SceneObject* storey = Instantiate(test::TestStorey(), {-3, 3, 0}, {});
  BuildingBlock* block = storey->GetComponentInChildren<BuildingBlock>();
  Step(2);
  First()->OnTriggerEnter(block->sceneObject()->GetComponent<Collider>());
  EXPECT_LT(Vector3::Distance(block->transform()->position(), {3, 12, 0}), 1e-3f);
  EXPECT_EQ(block->sceneObject()->tag(), Second()->_portalTag);
  // The pieces are separate objects under the shattered version of the block, so each of them has
  // to be given the tag, and later has to lose it, along with the block.
  for (Transform* piece : block->ShatteredBlock()->transform()->children())
    EXPECT_EQ(piece->sceneObject()->tag(), Second()->_portalTag);
  // Leaving the far portal is what ends the protection, so the exit callback is called on the
  // second portal and not on the one that was entered.
  Second()->OnTriggerExit(block->sceneObject()->GetComponent<Collider>());
  EXPECT_EQ(block->sceneObject()->tag(), "NoPortal");
  for (Transform* piece : block->ShatteredBlock()->transform()->children())
    EXPECT_EQ(piece->sceneObject()->tag(), "NoPortal");
}

TEST_F(PortalTest, OpeningAroundAStandingStoreyDrainsTheBuildingThroughThePair) {
  BuildingBlock* lower =
      Instantiate(test::TestStorey(), {-3, 0, 0}, {})->GetComponentInChildren<BuildingBlock>();
  BuildingBlock* upper =
      Instantiate(test::TestStorey(), {-3, 3, 0}, {})->GetComponentInChildren<BuildingBlock>();
  auto* roof = Instantiate(test::TestRoof(), {-3, 6.25f, 0}, {})->AddComponent<Rigidbody>();
  Step(5);
  roof->Sleep();
  // The point of the test is a body already at rest. If the storey were still moving, its own
  // motion could explain an entry.
  ASSERT_TRUE(lower->sceneObject()->GetComponent<Rigidbody>()->IsSleeping());
  Place({12, 20, 0});    // the far side, in the open
  // This is the second portal, so here the pair works in the other direction: in at the second,
  // out at the first.
  Place({-3, 1.5f, 0});  // opens around the resting lower storey
  bool lowerPassed = false, upperPassed = false;
  for (int i = 0; i < 150 && !upperPassed; ++i) {
    Frame();
    // The results are latched with |= because a storey keeps moving after it has come out. The
    // threshold of 5 lies between the building at x -3 and the exit at x 12.
    lowerPassed |= lower->transform()->position().x > 5;
    upperPassed |= upper->transform()->position().x > 5;
  }
  EXPECT_TRUE(lowerPassed);
  EXPECT_TRUE(upperPassed);  // left without support, it fell in after it
  Step(20);
  EXPECT_LT(roof->transform()->position().y, 6);  // and the roof came down after them
}

TEST_F(PortalTest, RefusedOverTheInterfaceItPlacesNothingButGoesBack) {
  // A selected interface object makes the shot count as one over the interface. The selection is
  // cleared again right after the shot.
  EventSystem::current()->SetSelectedGameObject(canvas->sceneObject());
  PortalWeapon* w = Place({-3, 4, 0});
  EventSystem::current()->SetSelectedGameObject(nullptr);
  EXPECT_FALSE(w->sceneObject()->activeSelf());
  EXPECT_FALSE(First()->Placed());
}

class Portal3DTest : public PortalTest {
 protected:
  Portal3DTest() : PortalTest(false) {}
};

TEST_F(Portal3DTest, ATapOnABuildingDeepInTheCityPlacesThePortalWhereItMeetsIt) {
  auto* wall = SceneObject::Create("wall");
  wall->transform()->SetPosition({0, 3, 12});
  wall->AddComponent<BoxCollider>()->SetSize({30, 30, 1});
  // A frame passes before the ray is cast, so that the new wall is in the physics scene by then.
  Frame();
  Input::SetPointerPosition({540, 900});
  RaycastHit hit;
  ASSERT_TRUE(rig.input->Raycast3D(hit));
  // The wall's near face is at z 12 - 0.5 = 11.5, so this confirms that the ray reached the wall
  // and not something closer.
  ASSERT_GT(hit.point.z, 11);
  Fire<PortalWeapon>(WeaponTemplates::PortalWeapon(), {540, 900});
  EXPECT_LT(Vector3::Distance(First()->transform()->position(), hit.point), 1e-3f);
}

TEST_F(Portal3DTest, ATapOnTheSkyPlacesNoneButCountsAsAShot) {
  // Moves the clock on from the start, so that the ready time below is a sum of the current time
  // and the cool-down and not the cool-down alone.
  Step(5);
  PortalWeapon* w = Fire<PortalWeapon>(WeaponTemplates::PortalWeapon(), {540, 1900});
  EXPECT_FALSE(w->sceneObject()->activeSelf());
  EXPECT_FALSE(First()->Placed());
  // A shot that places nothing starts the full cool-down all the same.
  EXPECT_FLOAT_EQ(FireWeaponBase::ReadyToFireTime(),
                  static_cast<float>(Time::time()) + w->GetFireCoolDownTime());
}

}  // namespace
}  // namespace rubble
