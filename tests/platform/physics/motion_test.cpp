/*
 * Checks how a single rigid body moves under gravity, forces, torques, drag, constraints,
 * kinematic control and teleports. Each test builds a body with the fixture's helpers, sets its
 * state, advances the engine in steps of 0.02 s and compares the body with values worked out by
 * hand. Most tests set gravity first, because the expected numbers depend on it. Where the
 * transform is read as well, the test also proves that the body and its scene object agree after a
 * step.
 */
#include <cmath>

#include "physics_fixture.h"

namespace rubble::test {
namespace {

TEST_F(PhysicsTest, FreeFallFollowsTheClosedForm) {
  Physics::SetGravity({0, -4, 0});
  Rigidbody* rb = Box({0, 100, 0});
  rb->SetDrag(0);
  Step(50);  // one second
  // Semi-implicit Euler: after n steps y = y0 - g dt^2 n(n+1)/2, v = -g dt n.
  const double dt = 0.02, g = 4, n = 50;
  // With these numbers the speed is -4 and the height 100 - 4 * 0.0004 * 1275 = 97.96. The
  // continuous form gives 98, so the gap of 0.04 stays inside the 0.081 allowed below.
  EXPECT_NEAR(rb->velocity().y, -g * dt * n, 1e-4);
  EXPECT_NEAR(rb->position().y, 100 - g * dt * dt * n * (n + 1) / 2, 1e-3);
  EXPECT_NEAR(rb->transform()->position().y, rb->position().y, 1e-5);
  // Within one step of the continuous closed form y0 - g t^2 / 2.
  EXPECT_NEAR(rb->position().y, 100 - 0.5 * g * 1.0 * 1.0, g * dt * 1.0 + 1e-3);
  EXPECT_FLOAT_EQ(rb->position().x, 0);
}

struct ForceCase {
  ForceMode mode;
  float mass;
  float expectedDv;  // for a push of 10 along x during one step
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityAsTheModeSays) {
  Physics::SetGravity({0, 0, 0});
  Rigidbody* rb = Box({0, 0, 0}, Vector3::One(), GetParam().mass);
  rb->SetDrag(0);
  // Lets the body join the world before the push; forces added earlier than that have their own
  // test below.
  Step();
  rb->AddForce({10, 0, 0}, GetParam().mode);
  Step();
  EXPECT_NEAR(rb->velocity().x, GetParam().expectedDv, 1e-4);
  Step();  // a continuous force lasts one step only
  EXPECT_NEAR(rb->velocity().x, GetParam().expectedDv, 1e-4);
}

// The mass of 2 tells the modes apart: 0.1 for Force, 0.2 for Acceleration, 5 for Impulse and 10
// for VelocityChange. Only the first two scale with the step time, and only Force and Impulse
// divide by the mass.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 2, 10 * 0.02f / 2},
                                           ForceCase{ForceMode::Acceleration, 2, 10 * 0.02f},
                                           ForceCase{ForceMode::Impulse, 2, 10.0f / 2},
                                           ForceCase{ForceMode::VelocityChange, 2, 10}));

TEST_F(PhysicsTest, ForcesAddedBeforeTheBodyJoinsAreKept) {
  Physics::SetGravity({0, 0, 0});
  Rigidbody* rb = Box({0, 0, 0});
  rb->SetVelocity({1, 0, 0});
  rb->AddForce({0, 0, 3}, ForceMode::VelocityChange);
  // The velocity must already include the pending change before any step has run, and the first
  // step must not apply it a second time.
  EXPECT_EQ(rb->velocity(), (Vector3{1, 0, 3}));
  Step();
  EXPECT_NEAR(rb->velocity().x, 1, 1e-5);
  EXPECT_NEAR(rb->velocity().z, 3, 1e-5);
  EXPECT_NEAR(rb->position().x, 0.02f, 1e-5);
}

TEST_F(PhysicsTest, TorqueModesTurnTheBody) {
  Physics::SetGravity({0, 0, 0});
  Rigidbody* rb = Ball({0, 0, 0}, 0.5f, 1);
  rb->SetAngularDrag(0);
  Step();
  rb->AddTorque({0, 2, 0}, ForceMode::VelocityChange);
  Step();
  EXPECT_NEAR(rb->angularVelocity().y, 2, 1e-4);
  // An acceleration of 1 over one step adds 0.02 to the spin of 2.
  rb->AddTorque({0, 1, 0}, ForceMode::Acceleration);
  Step();
  EXPECT_NEAR(rb->angularVelocity().y, 2.02f, 1e-4);
  // A sphere of mass 1 and radius 0.5 has inertia 0.1.
  rb->AddTorque({0, 0.1f, 0}, ForceMode::Impulse);
  // The impulse of 0.1 divided by the inertia of 0.1 adds 1, which gives 3.02.
  Step();
  EXPECT_NEAR(rb->angularVelocity().y, 3.02f, 1e-3);
}

TEST_F(PhysicsTest, DragSlowsTheBodyEachStep) {
  Physics::SetGravity({0, 0, 0});
  Rigidbody* rb = Box({0, 0, 0});
  rb->SetDrag(5);
  rb->SetVelocity({10, 0, 0});
  Step();
  // Drag divides the velocity: 10 / 1.1 is about 9.091. Multiplying by 1 - 0.1 would give 9 and
  // fail the tolerance.
  EXPECT_NEAR(rb->velocity().x, 10 / (1 + 5 * 0.02f), 1e-3);
}

TEST_F(PhysicsTest, FrozenAxesDoNotMove) {
  Physics::SetGravity({0, -10, 0});
  Rigidbody* rb = Box({0, 5, 0});
  rb->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  rb->SetVelocity({1, 0, 0});
  rb->AddTorque({5, 5, 5}, ForceMode::VelocityChange);
  // Gravity pulls on the frozen y axis and the torque on the frozen rotation, while x stays free
  // and covers 10 * 0.02 = 0.2.
  Step(10);
  EXPECT_NEAR(rb->position().y, 5, 1e-5);
  EXPECT_NEAR(rb->position().x, 0.2f, 1e-4);
  EXPECT_NEAR(Quaternion::Angle(rb->rotation(), Quaternion::Identity()), 0, 1e-3);
}

TEST_F(PhysicsTest, GravitySwitchAndMaxAngularVelocity) {
  Rigidbody* rb = Box({0, 5, 0});
  rb->SetUseGravity(false);
  rb->SetAngularVelocity({0, 100, 0});
  Step(5);
  EXPECT_NEAR(rb->position().y, 5, 1e-5);
  // The requested spin of 100 must have been cut to the limit of 7; the small extra allows for
  // rounding.
  EXPECT_LE(rb->angularVelocity().Magnitude(), 7.0f + 1e-4f);
  rb->SetUseGravity(true);
  Step(5);
  EXPECT_LT(rb->position().y, 5);
}

TEST_F(PhysicsTest, KinematicBodyIsMovedByTheGameAndPushesOthers) {
  Physics::SetGravity({0, 0, 0});
  Rigidbody* pusher = Box({0, 0, 0});
  pusher->SetIsKinematic(true);
  Rigidbody* pushed = Box({1.2f, 0, 0});
  Step();
  // The faces start 0.2 apart, so they meet after four moves of 0.05. The pusher ends at x = 1
  // with its face at 1.5, which leaves the pushed box no room much below x = 2.
  for (int i = 0; i < 20; ++i) {
    pusher->MovePosition(pusher->position() + Vector3{0.05f, 0, 0});
    Step();
  }
  EXPECT_NEAR(pusher->transform()->position().x, 1.0f, 1e-4);
  EXPECT_GT(pushed->position().x, 1.9f);
  EXPECT_GT(pushed->velocity().x, 0.5f);
  // Forces do nothing to a kinematic body.
  pusher->AddForce({100, 0, 0}, ForceMode::VelocityChange);
  Step();
  EXPECT_NEAR(pusher->position().x, 1.0f, 1e-4);
}

TEST_F(PhysicsTest, TeleportingTheTransformMovesTheBody) {
  Rigidbody* rb = Box({0, 10, 0});
  Step();
  rb->transform()->SetPosition({5, 20, 0});
  Step();
  EXPECT_NEAR(rb->position().x, 5, 1e-4);
  // The step must take over the new position instead of writing the old one back. One step of
  // falling from rest costs far less than 0.1.
  EXPECT_GT(rb->position().y, 19.9f);
}

TEST_F(PhysicsTest, CenterOfMassDefaultsToTheCollidersAndCanBeSet) {
  SceneObject* o = SceneObject::Create("car");
  auto* box = o->AddComponent<BoxCollider>();
  box->SetCenter({0, 1, 0});
  auto* rb = o->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  // Read before the first step, so the centre must already follow from the collider and not wait
  // for the body to join.
  EXPECT_NEAR(rb->centerOfMass().y, 1, 1e-5);
  Step();
  EXPECT_NEAR(rb->centerOfMass().y, 1, 1e-5);
  EXPECT_NEAR(rb->worldCenterOfMass().y, 1, 1e-5);
  rb->SetCenterOfMass(rb->centerOfMass() - Vector3::Up() / 5);
  Step();
  EXPECT_NEAR(rb->centerOfMass().y, 0.8f, 1e-5);
  EXPECT_LT(rb->worldCenterOfMass().y, rb->transform()->position().y + 0.81f);
}

}  // namespace
}  // namespace rubble::test

namespace rubble::test {
namespace {

TEST_F(PhysicsTest, KinematicSwitchAtRunTimeStopsAndRestartsTheBody) {
  Physics::SetGravity({0, -10, 0});
  Rigidbody* rb = Box({0, 10, 0});
  Step(10);
  EXPECT_LT(rb->velocity().y, -1);
  rb->SetIsKinematic(true);
  float y = rb->position().y;
  Step(10);
  EXPECT_EQ(rb->position().y, y);  // held where it was
  EXPECT_FALSE(rb->IsSleeping());
  rb->SetIsKinematic(false);
  Step(10);
  // From rest, ten steps fall 10 * 0.0004 * 55 = 0.22 and reach a speed of about 2. Had the speed
  // of 2 from before the switch survived, the body would now move at about 4 and fail the next
  // check.
  EXPECT_LT(rb->position().y, y - 0.05f);  // falls again, from rest
  EXPECT_GT(rb->velocity().y, -2.5f);
}

}  // namespace
}  // namespace rubble::test
