#include <cstring>
#include <memory>
#include <vector>

#include "physics_fixture.h"

namespace rubble::test {
namespace {

// Drops a small heap of mixed shapes, pushes it with an explosion and records
// every pose bit for bit.
std::vector<float> RunScene() {
  auto engine = std::make_unique<Engine>();
  engine->AddSystem<PhysicsWorld>();
  MakeGround(0, 100);
  auto mesh = PieceMesh(0.6f);
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 60; ++i) {
    SceneObject* o = SceneObject::Create("b");
    o->transform()->SetPosition({(i % 4) * 0.7f, 0.5f + (i / 4) * 0.7f, (i % 3) * 0.3f});
    o->transform()->SetRotation(Quaternion::Euler(i * 13.0f, i * 7.0f, 0));
    if (i % 3 == 0) {
      o->AddComponent<BoxCollider>()->SetSize({0.5f, 0.4f, 0.6f});
    } else if (i % 3 == 1) {
      o->AddComponent<SphereCollider>()->SetRadius(0.3f);
    } else {
      AddHull(o, mesh);
    }
    bodies.push_back(o->AddComponent<Rigidbody>());
  }
  engine->RunFrames(60, 0.02f);
  for (Rigidbody* b : bodies) b->AddExplosionForce(300, {1, 0, 0}, 6, 1);
  engine->RunFrames(90, 0.02f);
  return PosesOf(bodies);
}

TEST(PhysicsDeterminism, SameSceneSameInputsGiveBitIdenticalPoses) {
  std::vector<float> first = RunScene();
  std::vector<float> second = RunScene();
  ASSERT_EQ(first.size(), second.size());
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
  // And the scene did move: the explosion scattered the heap.
  float spread = 0;
  for (size_t i = 0; i < first.size(); i += 7) spread = std::max(spread, std::fabs(first[i + 2]));
  EXPECT_GT(spread, 0.5f);
}

// Contact pairs run on the worker threads when there are any: the result
// must not depend on how many there are.
TEST(PhysicsDeterminism, WorkerThreadsChangeNothing) {
  const auto [alone, shared] = AloneAndShared(RunScene);
  ASSERT_EQ(alone.size(), shared.size());
  EXPECT_EQ(std::memcmp(alone.data(), shared.data(), alone.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace rubble::test
