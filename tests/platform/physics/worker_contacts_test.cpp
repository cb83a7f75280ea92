// A crowd big enough that the worker threads share the reading of Bullet's
// results after each step (the bodies' poses, the touching pairs): the
// behaviours hear every contact, in the same order and with the same figures
// as when one thread does it all, and the bodies end where they would.
#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace rubble::test {
namespace {

struct Heard {
  int step;
  std::string self, other;
  char kind;  // E, S, X: collision enter, stay, exit; e, s, x: the trigger's
  int contacts;
  std::array<uint32_t, 7> bits;  // impulse, relative velocity, first point's height
  bool operator==(const Heard&) const = default;
};

uint32_t Bits(float f) {
  return std::bit_cast<uint32_t>(f);
}

class Listener : public Behaviour {
 public:
  std::vector<Heard>* log = nullptr;
  const int* step = nullptr;
  void Collided(char kind, const Collision& c) {
    float y = c.contactCount() > 0 ? c.GetContact(0).point.y : 0;
    log->push_back(
        {*step,
         sceneObject()->name(),
         c.sceneObject()->name(),
         kind,
         c.contactCount(),
         {Bits(c.impulse.x), Bits(c.impulse.y), Bits(c.impulse.z), Bits(c.relativeVelocity.x),
          Bits(c.relativeVelocity.y), Bits(c.relativeVelocity.z), Bits(y)}});
  }
  void Triggered(char kind, Collider* other) {
    log->push_back({*step, sceneObject()->name(), other->sceneObject()->name(), kind, 0, {}});
  }
  void OnCollisionEnter(const Collision& c) override { Collided('E', c); }
  void OnCollisionStay(const Collision& c) override { Collided('S', c); }
  void OnCollisionExit(const Collision& c) override { Collided('X', c); }
  void OnTriggerEnter(Collider* other) override { Triggered('e', other); }
  void OnTriggerStay(Collider* other) override { Triggered('s', other); }
  void OnTriggerExit(Collider* other) override { Triggered('x', other); }
};

constexpr int kSide = 12;  // stacks per row and column
constexpr int kBoxes = 2 * kSide * kSide;

struct Crowd {
  std::vector<Heard> log;
  std::vector<uint32_t> poses;
  int step = 0;
  int mostBlocks = 0, mostPlaced = 0;  // the most a step shared out
};

// 144 stacks of two boxes, dropped a hair onto the ground, half of them
// under a resting parent, some with a child collider; a trigger over a
// quarter of the field. Once they sleep a heavy ball rolls through a row and
// wakes what it hits.
Crowd RunCrowd() {
  Crowd crowd;
  auto engine = std::make_unique<Engine>();
  auto& world = engine->AddSystem<PhysicsWorld>();
  PhysicsSettings settings = world.settings();
  settings.timeToSleep = 0.2f;  // asleep soon after landing
  world.SetSettings(settings);
  auto listen = [&](SceneObject* o) {
    auto* l = o->AddComponent<Listener>();
    l->log = &crowd.log;
    l->step = &crowd.step;
  };
  SceneObject* ground = MakeGround();
  listen(ground);
  SceneObject* zone = SceneObject::Create("zone");
  zone->transform()->SetPosition({-4, 1, -4});
  auto* trigger = zone->AddComponent<BoxCollider>();
  trigger->SetSize({8, 2, 8});
  trigger->SetIsTrigger(true);
  listen(zone);
  SceneObject* field = SceneObject::Create("field");
  field->transform()->SetPosition({0, 0.01f, 0});
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < kBoxes; ++i) {
    int stack = i / 2, level = i % 2;
    SceneObject* o =
        SceneObject::Create("box" + std::to_string(i), stack % 2 ? field->transform() : nullptr);
    o->transform()->SetPosition({(stack % kSide - kSide / 2) * 1.25f, 0.52f + level * 1.02f,
                                 (stack / kSide - kSide / 2) * 1.25f});
    o->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    if (stack % 7 == 3) {
      SceneObject* knob = SceneObject::Create("knob" + std::to_string(i), o->transform());
      knob->transform()->SetLocalPosition({0, 0, 0.55f});
      knob->AddComponent<SphereCollider>()->SetRadius(0.15f);
    }
    bodies.push_back(o->AddComponent<Rigidbody>());
    listen(o);
  }
  auto run = [&](int steps) {
    for (int i = 0; i < steps; ++i) {
      ++crowd.step;
      engine->RunFrames(1, 0.02f);
      crowd.mostBlocks = std::max(crowd.mostBlocks, world.contactBlockCount());
      crowd.mostPlaced = std::max(crowd.mostPlaced, world.bodiesPlacedAsRead());
    }
  };
  run(40);
  SceneObject* ball = SceneObject::Create("ball");
  ball->transform()->SetPosition({-10, 0.5f, -1.25f * 2});
  ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
  auto* rb = ball->AddComponent<Rigidbody>();
  rb->SetMass(50);
  rb->SetVelocity({25, 0, 0});
  listen(ball);
  bodies.push_back(rb);
  // Some top boxes jump: leaving their sleeping bottoms fast wakes those.
  for (int i = 1; i < kBoxes; i += 10) bodies[static_cast<size_t>(i)]->SetVelocity({0, 3, 0});
  run(30);
  for (float f : PosesOf(bodies)) crowd.poses.push_back(Bits(f));
  return crowd;
}

int Count(const Crowd& c, const std::string& self, char kind, const std::string& other) {
  int n = 0;
  for (const Heard& h : c.log) n += h.self == self && h.kind == kind && h.other == other;
  return n;
}

TEST(WorkerContacts, EveryContactOfACrowdArrivesInTheSameOrderWithOrWithoutWorkers) {
  const auto [alone, shared] = AloneAndShared(RunCrowd);

  // Enough to share: more than one block of manifolds, and more bodies
  // placed where their poses were read than one worker's share (the boxes
  // under the still parent among them).
  EXPECT_GE(shared.mostBlocks, 2);
  EXPECT_GT(shared.mostPlaced, kBoxes / 2);
  EXPECT_LT(shared.mostPlaced, kBoxes);  // the boxes with a child are placed in turn

  ASSERT_EQ(alone.log.size(), shared.log.size());
  for (size_t i = 0; i < alone.log.size(); ++i)
    ASSERT_EQ(alone.log[i], shared.log[i]) << "event " << i << " of step " << alone.log[i].step;
  EXPECT_EQ(alone.poses, shared.poses);

  // Complete: every box landed on what stands under it, both sides heard it.
  for (int i = 0; i < kBoxes; ++i) {
    std::string box = "box" + std::to_string(i);
    std::string under = i % 2 ? "box" + std::to_string(i - 1) : "ground";
    EXPECT_GE(Count(shared, box, 'E', under), 1) << box;
    EXPECT_GE(Count(shared, under, 'E', box), 1) << box;
  }
  // The trigger saw the bottom boxes that stand in it.
  EXPECT_EQ(Count(shared, "zone", 'e', "box0"), 1);
  // The crowd fell asleep, and the ball woke the boxes it ran into.
  int beforeBall = 0, afterBall = 0, ballHits = 0;
  for (const Heard& h : shared.log) {
    if (h.step == 40 && h.kind == 'S') ++beforeBall;
    if (h.step == 50 && h.kind == 'S') ++afterBall;
    if (h.self == "ball" && h.kind == 'E' && h.other != "ground") ++ballHits;
  }
  EXPECT_LT(beforeBall, kBoxes / 4);
  EXPECT_GE(ballHits, 1);
  EXPECT_GT(afterBall, beforeBall);
}

}  // namespace
}  // namespace rubble::test
