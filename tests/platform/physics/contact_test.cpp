#include <string>
#include <vector>

#include "physics_fixture.h"

namespace rubble::test {
namespace {

struct Hit {
  std::string what;
  int step;
  float impulse;
  float speed;
  std::string other;
  int contacts;
  Vector3 normal;
};

class ContactRecorder : public Behaviour {
 public:
  std::vector<Hit> log;
  int* step = nullptr;
  void Record(const char* what, const Collision& c) {
    log.push_back({what, step ? *step : 0, c.impulseMagnitude(), c.relativeVelocity.Magnitude(),
                   c.sceneObject() ? c.sceneObject()->name() : "", c.contactCount(),
                   c.contactCount() > 0 ? c.GetContact(0).normal : Vector3{}});
  }
  void OnCollisionEnter(const Collision& c) override { Record("enter", c); }
  void OnCollisionStay(const Collision& c) override { Record("stay", c); }
  void OnCollisionExit(const Collision& c) override { Record("exit", c); }
  int Count(const std::string& what) const {
    int n = 0;
    for (auto& h : log) n += h.what == what;
    return n;
  }
  const Hit* First(const std::string& what) const {
    for (auto& h : log)
      if (h.what == what) return &h;
    return nullptr;
  }
};

class ContactTest : public PhysicsTest {
 protected:
  void Run(int steps) {
    for (int i = 0; i < steps; ++i) {
      ++step;
      Step();
    }
  }
  int step = 0;
};

TEST_F(ContactTest, DropBeginsStaysAndEndsWithTheImpactImpulse) {
  Physics::SetGravity({0, -10, 0});
  SceneObject* ground = Ground();
  auto* groundLog = ground->AddComponent<ContactRecorder>();
  Rigidbody* ball = Ball({0, 3, 0}, 0.5f, 2);
  ball->sceneObject()->SetName("ball");
  auto* ballLog = ball->sceneObject()->AddComponent<ContactRecorder>();
  ballLog->step = groundLog->step = &step;
  Run(60);
  ASSERT_EQ(ballLog->Count("enter"), 1);
  const Hit* enter = ballLog->First("enter");
  // Falling 2.5 units under 10: about 7 units per second, mass 2.
  EXPECT_NEAR(enter->speed, 7.07f, 0.3f);
  EXPECT_GT(enter->impulse, 2 * 5.0f);
  EXPECT_LT(enter->impulse, 2 * 7.5f * 2);
  EXPECT_EQ(enter->other, "ground");
  EXPECT_GE(enter->contacts, 1);
  EXPECT_GT(enter->normal.y, 0.99f);  // from the ground towards the ball
  EXPECT_GT(ballLog->Count("stay"), 10);
  EXPECT_EQ(ballLog->Count("exit"), 0);
  // The static ground hears the same story, seen from its side.
  ASSERT_EQ(groundLog->Count("enter"), 1);
  EXPECT_EQ(groundLog->First("enter")->other, "ball");
  EXPECT_LT(groundLog->First("enter")->normal.y, -0.99f);
  EXPECT_NEAR(groundLog->First("enter")->impulse, enter->impulse, 1e-4);
  // Lift it off: the contact ends once.
  ball->SetVelocity({0, 8, 0});
  Run(10);
  EXPECT_EQ(ballLog->Count("exit"), 1);
  EXPECT_EQ(groundLog->Count("exit"), 1);
  // Order: enter, then stays, then exit.
  EXPECT_EQ(ballLog->log.front().what, "enter");
  EXPECT_EQ(ballLog->log.back().what, "exit");
}

TEST_F(ContactTest, ChildColliderReportsToItsObjectAndToTheBodyObject) {
  Physics::SetGravity({0, -10, 0});
  Ground();
  SceneObject* body = SceneObject::Create("body");
  body->transform()->SetPosition({0, 2, 0});
  SceneObject* child = SceneObject::Create("wheelbox", body->transform());
  child->transform()->SetLocalPosition({0, -1, 0});
  child->AddComponent<BoxCollider>();
  body->AddComponent<Rigidbody>();
  auto* bodyLog = body->AddComponent<ContactRecorder>();
  auto* childLog = child->AddComponent<ContactRecorder>();
  Run(40);
  EXPECT_EQ(bodyLog->Count("enter"), 1);
  EXPECT_EQ(childLog->Count("enter"), 1);
  // The body rests on its child box: its origin is 1 above the box's bottom + 0.5.
  EXPECT_NEAR(body->transform()->position().y, 1.5f, 0.05f);
}

class DestroyOnEnter : public Behaviour {
 public:
  int enters = 0;
  void OnCollisionEnter(const Collision& c) override {
    ++enters;
    Destroy(c.sceneObject());
    // Still answers until the end of the frame.
    EXPECT_NE(c.collider->attachedRigidbody(), nullptr);
    // A new body made in the callback joins after the step's callbacks.
    SceneObject* spawned = SceneObject::Create("spawned");
    spawned->transform()->SetPosition({50, 5, 0});
    spawned->AddComponent<SphereCollider>();
    spawned->AddComponent<Rigidbody>();
  }
};

TEST_F(ContactTest, DestroyingABodyInsideAContactCallbackIsSafe) {
  Physics::SetGravity({0, -10, 0});
  SceneObject* ground = Ground();
  auto* killer = ground->AddComponent<DestroyOnEnter>();
  std::vector<Ref<Rigidbody>> balls;
  for (int i = 0; i < 5; ++i) balls.emplace_back(Ball({i * 2.0f, 1.0f, 0}));
  Run(30);
  EXPECT_EQ(killer->enters, 5);
  for (auto& b : balls) EXPECT_FALSE(b);
  auto spawned = engine->scene().FindObjectsOfType<Rigidbody>();
  ASSERT_EQ(spawned.size(), 5u);
  for (Rigidbody* s : spawned) EXPECT_LT(s->position().y, 5);  // simulated
}

TEST_F(ContactTest, DeactivatingInsideACallbackIsAppliedAfterTheCallbacks) {
  struct Deactivate : Behaviour {
    int calls = 0;
    void OnCollisionEnter(const Collision& c) override {
      ++calls;
      c.sceneObject()->SetActive(false);
    }
  };
  Physics::SetGravity({0, -10, 0});
  auto* d = Ground()->AddComponent<Deactivate>();
  Rigidbody* ball = Ball({0, 0.6f, 0});
  Run(10);
  EXPECT_EQ(d->calls, 1);
  EXPECT_FALSE(ball->sceneObject()->activeInHierarchy());
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::Down(), 4.9f));
}

TEST_F(ContactTest, LayerMatrixKeepsIgnoredLayersApart) {
  Physics::SetGravity({0, -10, 0});
  Ground(0, 200, 12);
  Physics::IgnoreLayerCollision(12, 9);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 12));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 10));
  Rigidbody* ghost = Box({0, 1, 0}, Vector3::One(), 1, 9);
  Rigidbody* solid = Box({3, 1, 0}, Vector3::One(), 1, 10);
  Run(50);
  EXPECT_LT(ghost->position().y, -2);
  EXPECT_NEAR(solid->position().y, 0.5f, 0.05f);
  // Back on: a new pair is made and the next body rests.
  Physics::IgnoreLayerCollision(12, 9, false);
  Rigidbody* later = Box({-3, 1, 0}, Vector3::One(), 1, 9);
  Run(50);
  EXPECT_NEAR(later->position().y, 0.5f, 0.05f);
}

TEST_F(ContactTest, StaticColliderNeedsNoBodyAndNeverMoves) {
  Physics::SetGravity({0, -10, 0});
  SceneObject* ground = Ground();
  Box({0, 3, 0}, Vector3::One(), 50);
  Run(100);
  EXPECT_NEAR(ground->transform()->position().y, -0.5f, 1e-6);
  auto* col = ground->GetComponent<BoxCollider>();
  EXPECT_EQ(col->attachedRigidbody(), nullptr);
  Bounds b = col->bounds();
  EXPECT_NEAR(b.Max().y, 0, 1e-5);
  EXPECT_NEAR(b.Size().x, 200, 1e-3);
}

// Each side hears only the calls it defines, however the other side's
// behaviours are made; a late listener hears the contact from then on.
TEST_F(ContactTest, ContactsReachTheCallbacksThatAreDefinedWhateverElseIsThere) {
  class StayOnly final : public Behaviour {
   public:
    int stays = 0;
    void OnCollisionStay(const Collision&) override { ++stays; }
  };
  class ExitOnly final : public Behaviour {
   public:
    int exits = 0;
    void OnCollisionExit(const Collision&) override { ++exits; }
  };
  class Deaf final : public Behaviour {};
  Physics::SetGravity({0, -10, 0});
  SceneObject* ground = Ground();
  ground->AddComponent<Deaf>();
  Rigidbody* box = Box({0, 0.5f, 0});
  box->sceneObject()->AddComponent<Deaf>();
  auto* stay = box->sceneObject()->AddComponent<StayOnly>();
  Run(10);
  EXPECT_GT(stay->stays, 5);
  auto* exit = ground->AddComponent<ExitOnly>();
  auto* late = ground->AddComponent<ContactRecorder>();
  Run(2);
  EXPECT_EQ(late->Count("stay"), 2);
  EXPECT_EQ(late->Count("enter"), 0);
  box->transform()->SetPosition({0, 5, 0});
  Run(2);
  EXPECT_EQ(exit->exits, 1);
  EXPECT_EQ(late->Count("exit"), 1);
}


// Two awake bodies whose bounds overlap: their collision test runs each step
// while their shapes touch, and not while their own boxes stand apart (two
// boxes, two hulls, turned so that only their bounds meet).
TEST_F(ContactTest, PairsWhoseShapesStandApartAreNotTested) {
  struct Case {
    const char* what;
    bool hulls;
    float turn;      // about y, degrees
    Vector3 offset;  // of the second body
    bool tested;
  };
  const Case cases[] = {
      {"boxes side by side", false, 0, {1.0f, 0, 0}, true},
      {"boxes corner to corner", false, 45, {1.2f, 0, 1.2f}, false},
      {"hulls corner to corner", true, 45, {0.9f, 0, 0.9f}, false},
  };
  for (const Case& c : cases) {
    std::vector<Rigidbody*> bodies;
    for (const Vector3& at : {Vector3{}, c.offset}) {
      Rigidbody* rb;
      if (c.hulls) {
        SceneObject* o = SceneObject::Create("hull");
        o->transform()->SetPosition(at);
        AddHull(o, PieceMesh(1.0f));
        rb = o->AddComponent<Rigidbody>();
      } else {
        rb = Box(at);
      }
      rb->transform()->SetRotation(Quaternion::Euler(0, c.turn, 0));
      rb->SetUseGravity(false);
      bodies.push_back(rb);
    }
    Step(2);  // the pair's test is made on its first step
    const uint64_t tested = world->testedPairCount(), apart = world->apartPairCount();
    Step(10);
    EXPECT_EQ(world->testedPairCount() - tested, c.tested ? 10u : 0u) << c.what;
    EXPECT_EQ(world->apartPairCount() - apart, c.tested ? 0u : 10u) << c.what;
    for (Rigidbody* rb : bodies) rb->sceneObject()->Destroy();
    Step();
  }
}

}  // namespace
}  // namespace rubble::test
