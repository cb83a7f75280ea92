#include "physics_fixture.h"

namespace rubble::test {
namespace {

TEST_F(PhysicsTest, FixedJointWithoutBodyHoldsToTheWorld) {
  Rigidbody* charge = Box({0, 5, 0}, {0.2f, 0.2f, 0.2f});
  charge->sceneObject()->AddComponent<FixedJoint>();
  Step(100);
  EXPECT_NEAR(charge->position().y, 5, 0.01f);
  EXPECT_NEAR(charge->velocity().Magnitude(), 0, 0.05f);
  // Destroying the joint frees the body: it falls.
  Destroy(static_cast<Component*>(charge->sceneObject()->GetComponent<FixedJoint>()));
  Step(30);
  EXPECT_LT(charge->position().y, 4);
}

TEST_F(PhysicsTest, FixedJointCarriesTheConnectedBody) {
  Physics::SetGravity({0, 0, 0});
  Rigidbody* a = Box({0, 0, 0});
  Rigidbody* b = Box({1.5f, 0, 0});
  auto* joint = a->sceneObject()->AddComponent<FixedJoint>();
  joint->SetConnectedBody(b);
  EXPECT_EQ(joint->connectedBody(), b);
  Step();
  b->SetVelocity({0, 2, 0});
  Step(50);
  // They move as one rigid body: the offset is kept and the pair's centre
  // carries the momentum (speed 1 for the two equal masses).
  EXPECT_NEAR(Vector3::Distance(a->position(), b->position()), 1.5f, 0.02f);
  EXPECT_NEAR((a->position().y + b->position().y) * 0.5f, 1.0f, 0.05f);
  EXPECT_GT(a->position().y, 0.1f);
}

TEST_F(PhysicsTest, JointBreaksAboveItsBreakForce) {
  Rigidbody* heavy = Box({0, 5, 0}, Vector3::One(), 10);
  auto* joint = heavy->sceneObject()->AddComponent<FixedJoint>();
  joint->SetBreakForce(50);  // holding it takes about 98
  Ref<FixedJoint> ref(joint);
  Step(10);
  EXPECT_FALSE(ref);
  EXPECT_LT(heavy->position().y, 5);

  Rigidbody* light = Box({5, 5, 0}, Vector3::One(), 1);
  auto* strong = light->sceneObject()->AddComponent<FixedJoint>();
  strong->SetBreakForce(50);
  Ref<FixedJoint> strongRef(strong);
  Step(10);
  EXPECT_TRUE(strongRef);
  EXPECT_NEAR(light->position().y, 5, 0.01f);
}

TEST_F(PhysicsTest, CharacterJointHangsAChainWithinItsLimits) {
  Rigidbody* anchor = Box({0, 10, 0}, {0.2f, 0.2f, 0.2f});
  anchor->SetIsKinematic(true);
  Rigidbody* link = Box({0, 9, 0}, {0.2f, 1.0f, 0.2f});
  auto* joint = link->sceneObject()->AddComponent<CharacterJoint>();
  joint->SetConnectedBody(anchor);
  joint->SetAnchor({0, 0.5f, 0});
  joint->SetAxis({0, 1, 0});
  joint->SetSwingAxis({1, 0, 0});
  link->SetVelocity({3, 0, 0});
  Step(150);
  // Still hanging from the anchor point, 1 below it at most.
  Vector3 top = link->transform()->TransformPoint({0, 0.5f, 0});
  EXPECT_NEAR(Vector3::Distance(top, {0, 9.5f, 0}), 0, 0.05f);
  EXPECT_LT(link->position().y, 9.6f);
  // The swing limit (40 degrees) holds the link's tilt.
  EXPECT_LT(Vector3::Angle(link->transform()->up(), Vector3::Up()), 45);
  // Disabling the joint lets the link drop.
  joint->SetEnabled(false);
  Step(30);
  EXPECT_LT(link->position().y, 8);
}

TEST_F(PhysicsTest, JointToADestroyedBodyHoldsToTheWorldInstead) {
  Physics::SetGravity({0, -10, 0});
  Rigidbody* block = Box({0, 5, 0});
  block->SetIsKinematic(true);
  Rigidbody* charge = Box({0, 5.6f, 0}, {0.2f, 0.2f, 0.2f});
  charge->sceneObject()->AddComponent<FixedJoint>()->SetConnectedBody(block);
  Step(10);
  EXPECT_NEAR(charge->position().y, 5.6f, 0.01f);
  Destroy(block->sceneObject());
  Step(50);
  EXPECT_NEAR(charge->position().y, 5.6f, 0.02f);
}

}  // namespace
}  // namespace rubble::test

namespace rubble::test {
namespace {

TEST_F(PhysicsTest, AJointWaitsForABodyThatIsNotActiveYet) {
  Physics::SetGravity({0, 0, 0});
  Rigidbody* a = Box({0, 0, 0});
  Rigidbody* b = Box({1.5f, 0, 0});
  b->sceneObject()->SetActive(false);
  auto* joint = a->sceneObject()->AddComponent<FixedJoint>();
  joint->SetConnectedBody(b);
  Step(5);
  // Meanwhile held to the world.
  a->SetVelocity({0, 1, 0});
  Step(5);
  EXPECT_NEAR(a->position().y, 0, 0.01f);
  b->sceneObject()->SetActive(true);
  Step();
  b->SetVelocity({0, 0, 2});
  Step(20);
  EXPECT_GT(a->position().z, 0.05f);  // now carried by b
  EXPECT_NEAR(Vector3::Distance(a->position(), b->position()), 1.5f, 0.02f);
}

}  // namespace
}  // namespace rubble::test
