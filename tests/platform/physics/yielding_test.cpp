#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "physics_fixture.h"

namespace rubble::test {
namespace {

class YieldingTest : public PhysicsTest {
 protected:
  Rigidbody* Pebble(const Vector3& at, float mass = 0.2f) {
    Rigidbody* rb = Box(at, {0.4f, 0.4f, 0.4f}, mass);
    rb->SetYieldsToBodies(true);
    return rb;
  }
  // Steps while noting the most yielding bodies any step solved apart.
  void Run(int steps) {
    for (int i = 0; i < steps; ++i) {
      Step();
      mostYielding = std::max(mostYielding, world->solverYieldingCount());
    }
  }
  static float Y(const Rigidbody* rb) { return rb->transform()->position().y; }
  int mostYielding = 0;
};

// A yielding body lands on an ordinary one and rests on it; the one below,
// though lighter, carries it to the ground without sinking, and both sleep.
TEST_F(YieldingTest, APebbleRestsOnTheBodyItFallsOn) {
  Ground();
  Rigidbody* box = Box({0, 0.5f, 0}, {1, 1, 1}, 1);
  Rigidbody* pebble = Pebble({0.1f, 3, 0}, 1.5f);
  Run(200);
  EXPECT_GE(mostYielding, 1) << "the pebble was never solved apart";
  EXPECT_NEAR(Y(pebble), 1.2f, 0.03f);
  EXPECT_NEAR(Y(box), 0.5f, 0.02f);
  EXPECT_TRUE(pebble->IsSleeping());
  EXPECT_TRUE(box->IsSleeping());
}

// An ordinary body falls onto yielding ones: they hold it up as any bodies
// would, and are not pressed into the ground.
TEST_F(YieldingTest, ABodyRestsOnThePebblesUnderIt) {
  Ground();
  std::vector<Rigidbody*> pebbles;
  for (int i = 0; i < 4; ++i)
    pebbles.push_back(Pebble({i & 1 ? 0.8f : -0.8f, 0.2f, i & 2 ? 0.8f : -0.8f}));
  Rigidbody* slab = Box({0, 2, 0}, {2.4f, 0.5f, 2.4f}, 4);
  Run(200);
  EXPECT_GE(mostYielding, 4);
  EXPECT_NEAR(Y(slab), 0.65f, 0.04f) << "the slab sank through the pebbles";
  for (Rigidbody* p : pebbles) {
    EXPECT_NEAR(Y(p), 0.2f, 0.03f);
    EXPECT_TRUE(p->IsSleeping());
  }
  EXPECT_TRUE(slab->IsSleeping());
}

// Yielding bodies piled on a stack of ordinary ones: the stack carries them.
TEST_F(YieldingTest, AStackCarriesThePebblesOnIt) {
  Ground();
  Rigidbody* lower = Box({0, 0.5f, 0}, {2, 1, 2}, 2);
  Rigidbody* upper = Box({0, 1.5f, 0}, {2, 1, 2}, 2);
  std::vector<Rigidbody*> pebbles;
  for (int i = 0; i < 6; ++i)
    pebbles.push_back(Pebble({-0.6f + (i % 3) * 0.6f, 3.0f + i * 0.5f, i < 3 ? -0.4f : 0.4f}));
  Run(250);
  EXPECT_GE(mostYielding, 6);
  EXPECT_NEAR(Y(lower), 0.5f, 0.02f);
  EXPECT_NEAR(Y(upper), 1.5f, 0.03f);
  for (Rigidbody* p : pebbles) {
    EXPECT_NEAR(Y(p), 2.2f, 0.04f);
    EXPECT_TRUE(p->IsSleeping());
  }
  EXPECT_TRUE(upper->IsSleeping());
  EXPECT_TRUE(lower->IsSleeping());
}

// Two yielding bodies that touch are solved as ordinary ones: a pebble
// dropped on another stays on it, and neither is then solved apart.
TEST_F(YieldingTest, TwoYieldingBodiesThatTouchAreSolvedAsOrdinaryOnes) {
  Ground();
  Rigidbody* lower = Pebble({0, 0.2f, 0});
  Rigidbody* upper = Pebble({0.05f, 1, 0});
  Run(8);
  EXPECT_EQ(world->solverYieldingCount(), 2) << "apart while they fall and lie alone";
  Run(40);
  EXPECT_EQ(world->solverYieldingCount(), 0);
  EXPECT_NEAR(Y(upper), 0.6f, 0.03f);
  EXPECT_NEAR(Y(lower), 0.2f, 0.02f);
}

struct RainRun {
  std::vector<float> poses;
  int mostTasks = 0;
};

// Pebbles rain on three slabs lying on one another and on the ground.
RainRun RunRain() {
  auto engine = std::make_unique<Engine>();
  PhysicsWorld& world = engine->AddSystem<PhysicsWorld>();
  MakeGround(0, 100);
  std::vector<Rigidbody*> bodies;
  auto body = [&](const Vector3& at, const Vector3& size, float mass, bool yields) {
    SceneObject* o = SceneObject::Create("body");
    o->transform()->SetPosition(at);
    o->transform()->SetRotation(Quaternion::Euler(at.x * 7, at.y * 13, at.z * 5));
    o->AddComponent<BoxCollider>()->SetSize(size);
    Rigidbody* rb = o->AddComponent<Rigidbody>();
    rb->SetMass(mass);
    rb->SetYieldsToBodies(yields);
    o->SetLayer(yields ? 1 : 0);
    bodies.push_back(rb);
  };
  for (int i = 0; i < 3; ++i) body({i * 1.5f, 0.4f + i * 0.9f, 0}, {2.5f, 0.8f, 2.5f}, 3, false);
  for (int i = 0; i < 150; ++i)
    body({-1.5f + (i % 10) * 0.5f, 4 + (i / 30) * 0.6f, -1.2f + (i / 10 % 3) * 1.2f},
         {0.3f, 0.25f, 0.35f}, 0.2f, true);
  // The pebbles pass through one another, as shattered debris does.
  Physics::IgnoreLayerCollision(1, 1, true);
  RainRun run;
  for (int frame = 0; frame < 120; ++frame) {
    engine->RunFrames(1, 0.02f);
    run.mostTasks = std::max(run.mostTasks, world.solverYieldingTasks());
  }
  Physics::IgnoreLayerCollision(1, 1, false);
  run.poses = PosesOf(bodies);
  return run;
}

// Yielding bodies solved on the workers give exactly what solving them on
// one thread gives.
TEST(YieldingWorkers, PebblesSolvedOnWorkersMatchSolvedInTurn) {
  const auto [alone, shared] = AloneAndShared(RunRain);
  EXPECT_GE(shared.mostTasks, 2) << "too few tasks to share out";
  ASSERT_EQ(alone.poses.size(), shared.poses.size());
  EXPECT_EQ(
      std::memcmp(alone.poses.data(), shared.poses.data(), alone.poses.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace rubble::test
