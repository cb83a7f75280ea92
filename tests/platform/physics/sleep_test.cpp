/*
 * Checks when bodies fall asleep, that they stay asleep, and which events wake them. The fixture
 * fixes gravity and offers two helpers: one counts the steps until a body sleeps, the other builds
 * a sleeping stack of three boxes. The stack tests then disturb or remove one box and look at the
 * others after a few steps, so a result shows whether waking spreads through contacts. The last
 * tests change the sleep settings and let a large number of pieces settle.
 */
#include <algorithm>
#include <vector>

#include "physics_fixture.h"

namespace rubble::test {
namespace {

class SleepTest : public PhysicsTest {
 protected:
  void SetUp() override { Physics::SetGravity({0, -9.81f, 0}); }
  // Steps until the body sleeps; the number of steps taken, or -1.
  int StepsUntilAsleep(Rigidbody* rb, int limit) {
    // Checks after each step, so the result counts from 1, and -1 fails the callers' checks that
    // it is positive.
    for (int i = 1; i <= limit; ++i) {
      Step();
      if (rb->IsSleeping()) return i;
    }
    return -1;
  }
  // A stack of three boxes resting on the ground, all asleep.
  std::vector<Rigidbody*> SleepingStack() {
    // Creates no ground, so the caller has to make one with its top at y = 0 first. Index 0 is the
    // bottom box and index 2 the top one; the boxes start exactly touching, with centres at 0.5,
    // 1.5 and 2.5.
    std::vector<Rigidbody*> stack;
    for (int i = 0; i < 3; ++i) stack.push_back(Box({0, 0.5f + i * 1.0f, 0}));
    Step(150);
    for (Rigidbody* b : stack) EXPECT_TRUE(b->IsSleeping());
    return stack;
  }
};

TEST_F(SleepTest, ABodyAtRestFallsAsleepWithinTwoSecondsAndStaysThere) {
  SceneObject* ground = Ground();
  Rigidbody* rb = Box({0, 2, 0});
  // The box falls 1.5 before it lands, which takes sqrt(3 / 9.81) = 0.55 s or about 28 steps.
  int steps = StepsUntilAsleep(rb, 300);
  ASSERT_GT(steps, 0);
  EXPECT_LT(steps, 150);  // fell for about half a second, then about a second at rest
  Vector3 at = rb->position();
  // Compared exactly: a sleeping body has a velocity of zero, not merely a small one.
  EXPECT_EQ(rb->velocity(), Vector3{});
  Step(100);
  EXPECT_TRUE(rb->IsSleeping());
  EXPECT_EQ(rb->position(), at);
  // The ground has no rigid body and is not part of either count.
  EXPECT_EQ(world->sleepingBodyCount(), 1);
  EXPECT_EQ(world->activeBodyCount(), 0);
  EXPECT_EQ(engine->stats().sleepingBodies, 1);
  (void)ground;
}

TEST_F(SleepTest, SleepAndWakeUpByHand) {
  Rigidbody* rb = Box({0, 10, 0});
  // Called before the body's first step, so the sleep has to survive joining the world.
  rb->Sleep();
  Step(20);
  EXPECT_TRUE(rb->IsSleeping());
  EXPECT_NEAR(rb->position().y, 10, 1e-6);  // asleep in the air
  rb->WakeUp();
  Step(5);
  EXPECT_FALSE(rb->IsSleeping());
  EXPECT_LT(rb->position().y, 10);
}

TEST_F(SleepTest, TouchingNeighboursDoNotKeepASleeperAwake) {
  Ground();
  Rigidbody* resting = Box({0, 0.5f, 0});
  Step(100);
  ASSERT_TRUE(resting->IsSleeping());
  // A neighbour kept moving slowly against it does not wake it.
  Rigidbody* pusher = Box({1.0f, 0.5f, 0});
  pusher->SetIsKinematic(true);
  // The pusher's face starts exactly against the sleeper's at x = 0.5 and slides along it at 0.002
  // / 0.02 = 0.1 units per second.
  for (int i = 0; i < 50; ++i) {
    pusher->MovePosition(pusher->position() + Vector3{0, 0, 0.002f});
    Step();
  }
  EXPECT_TRUE(resting->IsSleeping());
}

struct WakeCase {
  const char* name;
  // Runs on a stack that is already asleep, just before the two steps after which the top box must
  // be awake. A plain function pointer is enough because the cases capture nothing.
  void (*act)(SleepTest& t, std::vector<Rigidbody*>& stack);
};

class WakeTest : public SleepTest, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(WakeTest, WakesTheStack) {
  Ground();
  std::vector<Rigidbody*> stack = SleepingStack();
  GetParam().act(*this, stack);
  // Several cases only touch the middle box, so the wake-up has to reach the top one within these
  // two steps.
  Step(2);
  EXPECT_FALSE(stack[2]->IsSleeping()) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Causes, WakeTest,
                         ::testing::Values(WakeCase{"force",
                                                    [](SleepTest&, std::vector<Rigidbody*>& s) {
                                                      s[2]->AddForce({0, 0, 50});
                                                    }},
                                           WakeCase{"impulse",
                                                    [](SleepTest&, std::vector<Rigidbody*>& s) {
                                                      s[2]->AddForce({0, 0, 1}, ForceMode::Impulse);
                                                    }},
                                           WakeCase{"torque",
                                                    [](SleepTest&, std::vector<Rigidbody*>& s) {
                                                      s[2]->AddTorque({0, 5, 0});
                                                    }},
                                           WakeCase{"velocity set",
                                                    [](SleepTest&, std::vector<Rigidbody*>& s) {
                                                      s[2]->SetVelocity({0, 0, 0.1f});
                                                    }},
                                           WakeCase{"explosion",
                                                    [](SleepTest&, std::vector<Rigidbody*>& s) {
                                                      // The top box's centre is 3 away from the blast,
                                                      // inside its radius of 5.
                                                      s[2]->AddExplosionForce(100, {3, 2.5f, 0}, 5);
                                                    }},
                                           WakeCase{"teleport",
                                                    [](SleepTest&, std::vector<Rigidbody*>& s) {
                                                      // Lifts the top box by only 0.1 from its resting
                                                      // height of 2.5.
                                                      s[2]->transform()->SetPosition({0, 2.6f, 0});
                                                    }},
                                           WakeCase{"support destroyed",
                                                    [](SleepTest& t, std::vector<Rigidbody*>& s) {
                                                      Destroy(s[1]->sceneObject());
                                                      // Ends a frame so that the destroy takes effect;
                                                      // 0.001 s is far shorter than a physics step of 0.02
                                                      // s.
                                                      t.engine->Frame(
                                                          0.001f);  // freed at the end of a frame
                                                    }},
                                           WakeCase{"support deactivated",
                                                    [](SleepTest&, std::vector<Rigidbody*>& s) {
                                                      s[1]->sceneObject()->SetActive(false);
                                                    }},
                                           WakeCase{"support collider disabled",
                                                    [](SleepTest&, std::vector<Rigidbody*>& s) {
                                                      s[1]->sceneObject()
                                                          ->GetComponent<BoxCollider>()
                                                          ->SetEnabled(false);
                                                    }},
                                           WakeCase{"support turned into a trigger",
                                                    [](SleepTest&, std::vector<Rigidbody*>& s) {
                                                      s[1]->sceneObject()
                                                          ->GetComponent<BoxCollider>()
                                                          ->SetIsTrigger(true);
                                                    }},
                                           WakeCase{"support made kinematic",
                                                    [](SleepTest&, std::vector<Rigidbody*>& s) {
                                                      // The support stays where it is and still holds the
                                                      // top box, yet the change alone must wake it.
                                                      s[1]->SetIsKinematic(true);
                                                    }},
                                           WakeCase{"support's body removed",
                                                    [](SleepTest& t, std::vector<Rigidbody*>& s) {
                                                      // The cast makes this destroy the component alone,
                                                      // so the scene object and its box collider stay
                                                      // behind as a static support.
                                                      Destroy(static_cast<Component*>(s[1]));
                                                      t.engine->Frame(0.001f);
                                                    }},
                                           WakeCase{
                                               "fast body runs into it",
                                               [](SleepTest& t, std::vector<Rigidbody*>& s) {
                                                 // The ball's surface starts 0.2 from the top box's
                                                 // face at x = -0.5. At 20 units per second it covers
                                                 // 0.4 in a step, so it arrives during the first one.
                                                 Rigidbody* bullet = t.Ball({-0.9f, 2.5f, 0}, 0.2f);
                                                 bullet->SetUseGravity(false);
                                                 bullet->SetVelocity({20, 0, 0});
                                               }}),
                         [](const ::testing::TestParamInfo<WakeCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores in a test
                           // name, so "support's body removed" becomes "support_s_body_removed".
                           std::string n = info.param.name;
                           for (char& c : n)
                             if (c == ' ' || c == '\'') c = '_';
                           return n;
                         });

TEST_F(SleepTest, AStackWithoutSupportFallsAndSleepsAgain) {
  SceneObject* floor = Ground(0, 10);
  std::vector<Rigidbody*> stack = SleepingStack();
  // Added while the stack sleeps on the upper floor, to catch it 5 units further down.
  Ground(-5, 100);
  floor->SetActive(false);  // the storey's support disappears
  Step(4);                  // the bottom box wakes at once, each one above a step later
  for (Rigidbody* b : stack) EXPECT_FALSE(b->IsSleeping());
  Step(200);
  for (Rigidbody* b : stack) {
    EXPECT_TRUE(b->IsSleeping());
    // Even the top box of a stack that lands intact ends near y = -2.5, so this holds for all
    // three however they come to lie.
    EXPECT_LT(b->position().y, -1.5f);
  }
}

TEST_F(SleepTest, ABodyLeavingInPlaceOfSomethingStaticWakesNobody) {
  // Each way of leaving: destroyed with its object, its body destroyed, deactivated.
  const std::vector<void (*)(Rigidbody*)> leaves = {
      [](Rigidbody* rb) { Destroy(rb->sceneObject()); },
      [](Rigidbody* rb) { Destroy(static_cast<Component*>(rb)); },
      [](Rigidbody* rb) { rb->sceneObject()->SetActive(false); },
  };
  Ground();
  for (size_t way = 0; way < leaves.size(); ++way) {
    std::vector<Rigidbody*> stack = SleepingStack();
    // Taken before the box leaves, because the body pointer in the stack may not be used once its
    // component has been freed.
    SceneObject* middle = stack[1]->sceneObject();
    // Has to be set before the body leaves; by default the neighbours wake, as the support cases
    // above show.
    stack[1]->SetWakesNeighboursOnLeave(false);
    leaves[way](stack[1]);
    engine->Frame(0.001f);  // destroys happen at the end of a frame
    Step(10);
    EXPECT_TRUE(stack[0]->IsSleeping());
    // The top box must sleep on at its old height even where nothing is left beneath it.
    EXPECT_TRUE(stack[2]->IsSleeping());
    EXPECT_NEAR(stack[2]->position().y, 2.5f, 1e-3f);
    // Clear the place for the next way: what is left of the middle box too
    // (a static box where only its body went, an inactive object).
    Destroy(stack[0]->sceneObject());
    Destroy(stack[2]->sceneObject());
    // The first way has already destroyed the object, so the pointer is dangling then and must not
    // be used again.
    if (way > 0) Destroy(middle);
    engine->Frame(0.001f);
  }
}

TEST_F(SleepTest, ASlowRestingBodyDoesNotWakeASleeper) {
  Ground();
  Rigidbody* sleeper = Box({0, 0.5f, 0});
  Step(100);
  ASSERT_TRUE(sleeper->IsSleeping());
  // Dropped from a tiny height onto it: below the wake speed at contact.
  Rigidbody* feather = Box({0, 1.52f, 0}, Vector3::One(), 0.1f);
  // The feather starts 0.02 above the sleeper's top and lands at about sqrt(2 * 9.81 * 0.02) =
  // 0.63 units per second.
  Step(60);
  EXPECT_TRUE(sleeper->IsSleeping());
  EXPECT_NEAR(feather->position().y, 1.5f, 0.05f);
}

TEST_F(SleepTest, SettingsAreTheGamesToChoose) {
  PhysicsSettings s = world->settings();
  s.timeToSleep = 0.2f;
  // The settings are copied, changed in one field and written back, so the others keep their
  // values.
  world->SetSettings(s);
  Ground();
  Rigidbody* rb = Box({0, 0.5f, 0});
  int steps = StepsUntilAsleep(rb, 100);
  // 0.2 s are ten steps, so the box cannot sleep sooner; the upper limit leaves some steps for
  // settling.
  EXPECT_GT(steps, 9);
  EXPECT_LT(steps, 20);
}

// Pieces dropped in heaps: every one must be asleep within 5 s of the heap coming to rest.
TEST_F(SleepTest, AHeapOfFiveHundredPiecesFallsAsleep) {
  Ground();
  auto mesh = PieceMesh(0.5f);
  std::vector<Rigidbody*> pieces;
  for (int i = 0; i < 500; ++i) {
    // Deals the pieces out to four heaps in turn; k is the place within the heap, from 0 to 124.
    // Each heap starts as a 5 by 5 by 5 grid with 0.55 between centres: i = 130 gives heap 2 and k
    // = 32, placed at x = 17.1, y = 1.05, z = 0.55.
    int heap = i % 4, k = i / 4;
    SceneObject* p = SceneObject::Create("piece");
    p->SetLayer(Layers::Piece);
    p->transform()->SetPosition(
        {heap * 8.0f + (k % 5) * 0.55f, 0.5f + (k / 25) * 0.55f, ((k / 5) % 5) * 0.55f});
    // The angles depend on k alone, so the pieces lie askew but each run starts from the same
    // poses.
    p->transform()->SetRotation(Quaternion::Euler(k * 37.0f, k * 11.0f, k * 5.0f));
    AddHull(p, mesh);
    pieces.push_back(p->AddComponent<Rigidbody>());
  }
  // The heaps come to rest (no piece faster than 0.3), then every piece
  // sleeps within 5 s (250 steps).
  int restStep = -1, asleepStep = -1;
  for (int i = 1; i <= 1000 && asleepStep < 0; ++i) {
    Step();
    if (restStep < 0) {
      float fastest = 0;
      for (Rigidbody* p : pieces) fastest = std::max(fastest, p->velocity().Magnitude());
      if (fastest < 0.3f) restStep = i;
    }
    // Counts the whole world, which works because the pieces are the only rigid bodies in it.
    if (world->sleepingBodyCount() == 500) asleepStep = i;
  }
  ASSERT_GT(restStep, 0);
  ASSERT_GT(asleepStep, 0) << world->activeBodyCount() << " still awake";
  EXPECT_LE(asleepStep - restStep, 250);
  // The ground's top is at y = 0, so a centre below -0.1 would mean that a piece had sunk through
  // it.
  for (Rigidbody* p : pieces) EXPECT_GT(p->position().y, -0.1f);
  // Asleep is a stable state.
  Step(100);
  EXPECT_EQ(world->sleepingBodyCount(), 500);
}

}  // namespace
}  // namespace rubble::test
