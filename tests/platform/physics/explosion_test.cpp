#include "physics_fixture.h"

namespace rubble::test {
namespace {

struct ExplosionCase {
  const char* name;
  float distance;  // from the centre to the box's nearest face
  float radius;
  float upwards;
  float expectedSpeed;  // of a unit-mass box pushed in impulse mode with force 10
};

class ExplosionTest : public PhysicsTest, public ::testing::WithParamInterface<ExplosionCase> {};

TEST_P(ExplosionTest, FallsOffWithDistanceFromTheNearestPoint) {
  const ExplosionCase& c = GetParam();
  Physics::SetGravity({0, 0, 0});
  // A unit box centred at x = 0.5 + distance: its nearest face is `distance` from the origin.
  Rigidbody* rb = Box({0.5f + c.distance, 0, 0});
  Step();
  rb->AddExplosionForce(10, Vector3{}, c.radius, c.upwards, ForceMode::Impulse);
  EXPECT_NEAR(rb->velocity().Magnitude(), c.expectedSpeed, 1e-3) << c.name;
  if (c.expectedSpeed > 0 && c.upwards == 0) {
    // Pushed straight away from the centre, at the nearest point (on the axis: no spin).
    EXPECT_NEAR(rb->velocity().Normalized().x, 1, 1e-4) << c.name;
    EXPECT_NEAR(rb->angularVelocity().Magnitude(), 0, 1e-3) << c.name;
  }
  if (c.upwards > 0) {
    EXPECT_GT(rb->velocity().y, 0) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ExplosionTest,
                         ::testing::Values(ExplosionCase{"inside half way", 2, 4, 0, 5},
                                           ExplosionCase{"close", 1, 4, 0, 7.5f},
                                           ExplosionCase{"at the edge", 4, 4, 0, 0},
                                           ExplosionCase{"outside", 5, 4, 0, 0},
                                           ExplosionCase{"radius zero pushes fully anywhere", 30, 0,
                                                         0, 10},
                                           ExplosionCase{"upward modifier lifts", 2, 4, 1, 5}));

TEST_F(PhysicsTest, ExplosionInsideTheBodyPushesFromTheCentreOfMassDirection) {
  Physics::SetGravity({0, 0, 0});
  Rigidbody* rb = Box({0, 0, 0}, {2, 2, 2});
  Step();
  // The centre lies inside the box: distance 0, full force, along centre -> body.
  rb->AddExplosionForce(10, {0, -0.5f, 0}, 5, 0, ForceMode::Impulse);
  EXPECT_NEAR(rb->velocity().Magnitude(), 10, 1e-3);
  EXPECT_GT(rb->velocity().y, 9.9f);
}

TEST_F(PhysicsTest, ExplosionForceModeActsOverTheStep) {
  Physics::SetGravity({0, 0, 0});
  Rigidbody* rb = Box({2.5f, 0, 0}, Vector3::One(), 2);
  Step();
  rb->AddExplosionForce(100, Vector3{}, 4);  // 100 * (1 - 2/4) = 50 N for one step
  EXPECT_NEAR(rb->velocity().x, 0, 1e-6);
  Step();
  EXPECT_NEAR(rb->velocity().x, 50 * 0.02f / 2, 1e-3);
}

}  // namespace
}  // namespace rubble::test
