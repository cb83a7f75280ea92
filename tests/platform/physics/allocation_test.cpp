#include <cstdlib>
#include <new>

#include "physics_fixture.h"

// Counts heap allocations while a test asks for it (this test program only).
namespace {
bool gCounting = false;
long gAllocations = 0;
}  // namespace

// Our own pair: memory from malloc goes back to free (GCC cannot see that).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t n) {
  if (gCounting) ++gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
// The no-throw forms too (the standard library's temporary buffers use them),
// so every block is freed by the allocator that made it.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  if (gCounting) ++gAllocations;
  return std::malloc(n ? n : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace rubble::test {
namespace {

class StayCounter : public Behaviour {
 public:
  int stays = 0;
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
    p->transform()->SetPosition({(i % 6) * 0.6f, 0.3f + (i / 6) * 0.6f, 0});
    auto* mc = p->AddComponent<MeshCollider>();
    mc->SetSharedMesh(mesh);
    mc->SetConvex(true);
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
  ASSERT_EQ(world->sleepingBodyCount(), 65);
  RaycastHit hits[8];
  Collider* found[8];
  for (int i = 0; i < 20; ++i) {
    for (Rigidbody* b : awake) b->AddForce({0, 0, 0.5f}, ForceMode::VelocityChange);
    world->FixedStep(0.02f);
    Physics::RaycastNonAlloc({0, 10, 0}, Vector3::Down(), hits, 8, 20);
    Physics::OverlapSphereNonAlloc({1, 0, 0}, 2, found, 8);
  }
  gAllocations = 0;
  gCounting = true;
  for (int i = 0; i < 50; ++i) {
    for (Rigidbody* b : awake) b->AddForce({0, 0, i % 2 ? 0.5f : -0.5f}, ForceMode::VelocityChange);
    world->FixedStep(0.02f);
    Physics::RaycastNonAlloc({0, 10, 0}, Vector3::Down(), hits, 8, 20);
    Physics::OverlapSphereNonAlloc({1, 0, 0}, 2, found, 8);
  }
  gCounting = false;
  EXPECT_EQ(gAllocations, 0);
  EXPECT_GT(counter->stays, 0);
  // The counter does count.
  gCounting = true;
  void* volatile probe = ::operator new(16);
  gCounting = false;
  ::operator delete(probe);
  EXPECT_EQ(gAllocations, 1);
}

}  // namespace
}  // namespace rubble::test
