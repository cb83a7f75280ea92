/*
 * Checks that a settled physics scene steps and answers queries without touching the heap. The
 * scene first runs until every body sleeps, then a warm-up repeats the measured work so that
 * buffers can reach their working size. Only after that does CountAllocations watch the same
 * steps, pushes and queries.
 */
#include "physics_fixture.h"
#include "support/allocations/allocation_counter.h"

namespace rubble::test {
namespace {

class StayCounter : public Behaviour {
 public:
  int stays = 0;
  // Adds at most one per call, however many contacts there are.
  void OnCollisionStay(const Collision& c) override { stays += c.contactCount() > 0; }
  void OnTriggerStay(Collider*) override { ++stays; }
};

TEST_F(PhysicsTest, SteadyStepsDoNotAllocate) {
  SceneObject* ground = Ground();
  auto* counter = ground->AddComponent<StayCounter>();
  // A sleeping heap, bodies kept awake by a push every step, a trigger and a wheel.
  auto mesh = PieceMesh(0.5f);
  for (int i = 0; i < 60; ++i) {
    SceneObject* p = SceneObject::Create("piece");
    // Six columns by ten rows: piece 13 is in column 1, row 2, at x 0.6, y 1.5.
    p->transform()->SetPosition({(i % 6) * 0.6f, 0.3f + (i / 6) * 0.6f, 0});
    AddHull(p, mesh);
    p->AddComponent<Rigidbody>();
  }
  std::vector<Rigidbody*> awake;
  for (int i = 0; i < 5; ++i) awake.push_back(Ball({10.0f + i * 2, 0.5f, 0}));
  SceneObject* volume = SceneObject::Create("volume");
  volume->transform()->SetPosition({10, 0.5f, 0});
  auto* t = volume->AddComponent<BoxCollider>();
  t->SetSize({3, 3, 3});
  t->SetIsTrigger(true);
  Step(400);
  // The 60 pieces and 5 balls; the trigger volume has no body.
  ASSERT_EQ(world->sleepingBodyCount(), 65);
  RaycastHit hits[8];
  Collider* found[8];
  for (int i = 0; i < 20; ++i) {
    for (Rigidbody* b : awake) b->AddForce({0, 0, 0.5f}, ForceMode::VelocityChange);
    world->FixedStep(0.02f);
    Physics::RaycastNonAlloc({0, 10, 0}, Vector3::Down(), hits, 8, 20);
    Physics::OverlapSphereNonAlloc({1, 0, 0}, 2, found, 8);
  }
  long steady = CountAllocations([&] {
    for (int i = 0; i < 50; ++i) {
      for (Rigidbody* b : awake)
        b->AddForce({0, 0, i % 2 ? 0.5f : -0.5f}, ForceMode::VelocityChange);
      world->FixedStep(0.02f);
      Physics::RaycastNonAlloc({0, 10, 0}, Vector3::Down(), hits, 8, 20);
      Physics::OverlapSphereNonAlloc({1, 0, 0}, 2, found, 8);
    }
  });
  EXPECT_EQ(steady, 0);
  EXPECT_GT(counter->stays, 0);
  // The counter does count.
  void* probe = nullptr;
  // A direct call to operator new, since a new-expression may be optimised away and leave nothing
  // to count.
  EXPECT_EQ(CountAllocations([&] { probe = ::operator new(16); }), 1);
  ::operator delete(probe);
}

}  // namespace
}  // namespace rubble::test
