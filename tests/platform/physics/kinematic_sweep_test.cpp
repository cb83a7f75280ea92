#include <vector>

#include "physics_fixture.h"

namespace rubble::test {
namespace {

// Remembers the impulse of every contact that begins on its object.
class EnterLog : public Behaviour {
 public:
  std::vector<float> impulses;
  void OnCollisionEnter(const Collision& c) override { impulses.push_back(c.impulseMagnitude()); }
};

class KinematicSweepTest : public PhysicsTest {
 protected:
  void SetUp() override { Physics::SetGravity({0, 0, 0}); }
  // A kinematic unit box, sweeping or not.
  Rigidbody* Mover(const Vector3& at, bool sweep, Transform* parent = nullptr) {
    SceneObject* o = SceneObject::Create("mover", parent);
    o->transform()->SetPosition(at);
    o->AddComponent<BoxCollider>();
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    rb->SetKinematicSweep(sweep);
    return rb;
  }
  // Moves `t` along x by `perStep` before each of `steps` steps.
  void Slide(Transform* t, float perStep, int steps) {
    for (int i = 0; i < steps; ++i) {
      t->Translate({perStep, 0, 0});
      Step();
    }
  }
};

TEST_F(KinematicSweepTest, ASweepingBodyMovedByItsTransformTravelsWithTheSpeedOfTheMove) {
  Rigidbody* sweeping = Mover({0, 0, 0}, true);
  Rigidbody* jumping = Mover({0, 5, 0}, false);
  Step();
  Slide(sweeping->transform(), 0.1f, 3);
  EXPECT_NEAR(sweeping->position().x, 0.3f, 1e-4f);
  EXPECT_NEAR(sweeping->velocity().x, 5.0f, 1e-3f);  // 0.1 per 0.02 s step
  Slide(jumping->transform(), 0.1f, 3);
  EXPECT_NEAR(jumping->position().x, 0.3f, 1e-4f);
  EXPECT_NEAR(jumping->velocity().x, 0.0f, 1e-4f);
  // The sweeping one was left alone meanwhile: it stopped where it was put.

  EXPECT_NEAR(sweeping->velocity().x, 0.0f, 1e-4f);
  EXPECT_NEAR(sweeping->transform()->position().x, 0.3f, 1e-4f);
}

TEST_F(KinematicSweepTest, AChildSweepsWhenItsParentMoves) {
  SceneObject* arm = SceneObject::Create("arm");
  Rigidbody* hand = Mover({2, 0, 0}, true, arm->transform());
  Rigidbody* pushed = Box({3.2f, 0, 0});
  Step();
  Slide(arm->transform(), 0.06f, 20);
  EXPECT_NEAR(hand->position().x, 3.2f, 1e-3f);
  EXPECT_GT(pushed->position().x, 4.1f);  // carried along in front of the hand
  EXPECT_GT(pushed->velocity().x, 2.0f);
}

TEST_F(KinematicSweepTest, ASleeperStruckByAMoverReportsItsMassTimesTheClosingSpeed) {
  struct Case {
    float mass, perStep;
    bool sweep;
    float impulse;  // on the first contact
    bool wakes;
  };
  const std::vector<Case> cases = {
      {1, 0.06f, true, 3, true},  // 3 units a second into a unit mass
      {2.5f, 0.1f, true, 12.5f, true},
      {1, 0.005f, true, 0, false},  // slower than the wake speed: it sleeps on
      {1, 0.06f, false, 0, false},  // a jumping mover brings no speed of its own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "mass " << c.mass << " step " << c.perStep << " sweep " << c.sweep);
    Rigidbody* sleeper = Box({1.5f, 0, 0}, Vector3::One(), c.mass);
    sleeper->Sleep();
    auto* log = sleeper->sceneObject()->AddComponent<EnterLog>();
    Rigidbody* mover = Mover({0, 0, 0}, c.sweep);
    Step();
    Slide(mover->transform(), c.perStep, static_cast<int>(0.8f / c.perStep));
    ASSERT_FALSE(log->impulses.empty());
    EXPECT_NEAR(log->impulses[0], c.impulse, 0.02f * c.impulse + 1e-3f);
    EXPECT_EQ(sleeper->IsSleeping(), !c.wakes);
    Destroy(sleeper->sceneObject());
    Destroy(mover->sceneObject());
    Step();
  }
}

TEST_F(KinematicSweepTest, ASleeperThatNobodyListensToIsStillWoken) {
  Rigidbody* sleeper = Box({1.5f, 0, 0});
  sleeper->Sleep();
  Rigidbody* mover = Mover({0, 0, 0}, true);
  Step();
  Slide(mover->transform(), 0.06f, 12);
  EXPECT_FALSE(sleeper->IsSleeping());
  EXPECT_GT(sleeper->position().x, 1.6f);  // pushed along since
}

}  // namespace
}  // namespace rubble::test
