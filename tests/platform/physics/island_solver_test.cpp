#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "physics_fixture.h"

namespace rubble::test {
namespace {

struct HeapRun {
  std::vector<float> poses;
  int mostBatches = 0, mostInOrder = 0, mostShared = 0;
};

// Eight heaps far enough apart to be islands of their own, enough bodies for
// the solver to have several batches of them; a kinematic bar sweeping
// through the first two heaps (so their batches share a body the solver
// marks); a pair of boxes held by a fixed joint in the third. Every pose is
// recorded bit for bit.
HeapRun RunHeaps() {
  auto engine = std::make_unique<Engine>();
  PhysicsWorld& world = engine->AddSystem<PhysicsWorld>();
  MakeGround();
  auto mesh = PieceMesh(0.45f);
  std::vector<Rigidbody*> bodies;
  for (int heap = 0; heap < 8; ++heap) {
    const float x = heap * 12.0f;
    for (int i = 0; i < 45; ++i) {
      SceneObject* o = SceneObject::Create("piece");
      o->transform()->SetPosition({x + (i % 3) * 0.8f, 0.5f + (i / 9) * 0.8f, (i / 3 % 3) * 0.8f});
      o->transform()->SetRotation(Quaternion::Euler(i * 17.0f, i * 5.0f, heap * 11.0f));
      if (i % 2 == 0) {
        o->AddComponent<BoxCollider>()->SetSize({0.6f, 0.5f, 0.7f});
      } else {
        AddHull(o, mesh);
      }
      bodies.push_back(o->AddComponent<Rigidbody>());
    }
  }
  SceneObject* bar = SceneObject::Create("bar");
  bar->transform()->SetPosition({6, 0.6f, -4});
  bar->AddComponent<BoxCollider>()->SetSize({20, 1, 1});
  bar->AddComponent<Rigidbody>()->SetIsKinematic(true);
  bodies[2 * 45]->sceneObject()->AddComponent<FixedJoint>()->SetConnectedBody(bodies[2 * 45 + 1]);

  HeapRun run;
  for (int frame = 0; frame < 80; ++frame) {
    bar->transform()->Translate({0, 0, 0.12f});
    engine->RunFrames(1, 0.02f);
    const int batches = world.solverBatchCount(), inOrder = world.solverBatchesInOrder();
    run.mostBatches = std::max(run.mostBatches, batches);
    run.mostInOrder = std::max(run.mostInOrder, inOrder);
    run.mostShared = std::max(run.mostShared, batches - inOrder);
  }
  run.poses = PosesOf(bodies);
  return run;
}

// Solving the islands on the workers must give exactly what solving them one
// after another gives, with batches that touch a kinematic body among them.
TEST(IslandSolver, IslandsSolvedOnWorkersMatchSolvedInTurn) {
  const auto [alone, shared] = AloneAndShared(RunHeaps);

  EXPECT_GE(shared.mostShared, 2) << "too few batches went to the workers to show anything";
  EXPECT_GE(shared.mostInOrder, 1) << "the kinematic bar never touched a heap";
  EXPECT_EQ(alone.mostBatches, shared.mostBatches);
  ASSERT_EQ(alone.poses.size(), shared.poses.size());
  EXPECT_EQ(
      std::memcmp(alone.poses.data(), shared.poses.data(), alone.poses.size() * sizeof(float)), 0);
  // The heaps did fall and the bar did push: the poses are not all at rest
  // where they were made.
  float lowest = 1e9f, furthest = -1e9f;
  for (size_t i = 0; i < shared.poses.size(); i += 7) {
    lowest = std::min(lowest, shared.poses[i + 1]);
    furthest = std::max(furthest, shared.poses[i + 2]);
  }
  EXPECT_LT(lowest, 0.45f);
  EXPECT_GT(furthest, 2.2f);
}

}  // namespace
}  // namespace rubble::test
