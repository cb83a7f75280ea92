#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "physics_fixture.h"
#include "platform/application/worker_pool.h"

namespace rubble::test {
namespace {

struct RayCase {
  const char* what;
  Vector3 origin, direction;
  float length;
  LayerMask mask = LayerMask::All();
  QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore;
};

// Every kind of shape the workers test themselves or hand to Bullet's convex
// cast: a tilted box, a sphere, a hull, a trigger, and a body whose two
// children sit on different layers.
class WorkerRaysTest : public PhysicsTest {
 protected:
  void SetUp() override {
    Physics::SetGravity({0, 0, 0});
    SceneObject* slab = SceneObject::Create("slab");
    slab->transform()->SetPosition({0, -0.5f, 0});
    slab->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    SceneObject* tilted = SceneObject::Create("tilted");
    tilted->SetLayer(9);
    tilted->transform()->SetPosition({5, 2, 0});
    tilted->transform()->SetRotation(Quaternion::Euler(20, 35, 10));
    tilted->AddComponent<BoxCollider>()->SetSize({2, 1, 3});
    SceneObject* ball = SceneObject::Create("ball");
    ball->transform()->SetPosition({-5, 2, 0});
    ball->AddComponent<SphereCollider>()->SetRadius(1);
    SceneObject* piece = SceneObject::Create("piece");
    piece->SetLayer(9);
    piece->transform()->SetPosition({0, 2, 5});
    AddHull(piece, PieceMesh(1));
    piece->AddComponent<Rigidbody>()->SetMass(1);
    SceneObject* trigger = SceneObject::Create("trigger");
    trigger->transform()->SetPosition({0, 2, -5});
    trigger->AddComponent<SphereCollider>()->SetIsTrigger(true);
    SceneObject* body = SceneObject::Create("body");
    body->SetLayer(10);
    body->transform()->SetPosition({0, 6, 0});
    body->AddComponent<Rigidbody>()->SetIsKinematic(true);
    SceneObject* left = SceneObject::Create("left", body->transform());
    left->SetLayer(10);
    left->transform()->SetLocalPosition({-1.5f, 0, 0});
    left->AddComponent<BoxCollider>();
    SceneObject* right = SceneObject::Create("right", body->transform());
    right->SetLayer(11);
    right->transform()->SetLocalPosition({1.5f, 0, 0});
    right->AddComponent<SphereCollider>();
    Step();
  }

 public:
  static std::string Describe(bool found, const RaycastHit& hit) {
    if (!found) return "nothing";
    return hit.collider->sceneObject()->name();
  }
};

const RayCase kCases[] = {
    {"down onto the slab", {0, 10, -12}, Vector3::Down(), 20},
    {"down onto the tilted box", {5, 10, 0}, Vector3::Down(), 20},
    {"slanting onto the tilted box", {1, 6, 1}, Vector3(1, -1, -0.3f), 20},
    {"along x into the ball", {-12, 2, 0.3f}, Vector3::Right(), 20},
    {"down onto the hull", {0.1f, 10, 5.1f}, Vector3::Down(), 20},
    {"the hull's layer left out", {0.1f, 10, 5.1f}, Vector3::Down(), 20, LayerMask::Of({0})},
    {"through a trigger, ignored", {0, 10, -5}, Vector3::Down(), 20},
    {"into a trigger, hit",
     {0, 10, -5},
     Vector3::Down(),
     20,
     LayerMask::All(),
     QueryTriggerInteraction::Collide},
    {"the compound's left child", {-1.5f, 10, 0}, Vector3::Down(), 20},
    {"the compound's right child", {1.5f, 10, 0}, Vector3::Down(), 20},
    {"up into the left child from below", {-1.5f, 3, 0.2f}, Vector3::Up(), 20},
    {"along x into the tilted box's side",
     {0, 2.1f, 0.2f},
     Vector3::Right(),
     20,
     LayerMask::Of({9})},
    {"the right child's layer left out",
     {1.5f, 10, 0},
     Vector3::Down(),
     20,
     LayerMask::Of({0, 10})},
    {"too short to reach", {0, 10, -12}, Vector3::Down(), 9.5f},
    {"ending on the surface", {0, 10, -12}, Vector3::Down(), 10},
    {"from inside the slab", {0, -0.2f, -12}, Vector3::Up(), 5},
    {"level, missing everything", {-30, 9, 0}, Vector3::Right(), 60},
};

// Each case cast on the main thread and by a worker ray, quick or exact;
// `check` compares the two hits where both found one.
template <class Check>
void CompareCases(bool exact, Check check) {
  for (const RayCase& c : kCases) {
    SCOPED_TRACE(c.what);
    RaycastHit main, worker;
    bool onMain = Physics::Raycast(c.origin, c.direction, main, c.length, c.mask, c.triggers);
    Physics::OpenWorkerRays();
    ASSERT_TRUE(Physics::WorkerRaysReach(c.mask));
    bool onWorker =
        Physics::WorkerRaycast(c.origin, c.direction, worker, c.length, c.mask, c.triggers, exact);
    Physics::CloseWorkerRays();
    ASSERT_EQ(WorkerRaysTest::Describe(onMain, main), WorkerRaysTest::Describe(onWorker, worker));
    if (onMain) check(main, worker);
  }
}

TEST_F(WorkerRaysTest, AnswerAsTheMainThreadsRaysDo) {
  CompareCases(false, [](const RaycastHit& main, const RaycastHit& worker) {
    EXPECT_NEAR(worker.distance, main.distance, 1e-3);
    EXPECT_NEAR(Vector3::Distance(worker.point, main.point), 0, 1e-3);
    EXPECT_NEAR(Vector3::Dot(worker.normal, main.normal), 1, 1e-3);
  });
}

// An exact worker ray finds the main thread's very hit, bit for bit.
TEST_F(WorkerRaysTest, ExactRaysAnswerBitForBit) {
  CompareCases(true, [](const RaycastHit& main, const RaycastHit& worker) {
    EXPECT_EQ(worker.distance, main.distance);
    EXPECT_EQ(worker.point, main.point);
    EXPECT_EQ(worker.normal, main.normal);
  });
}

TEST_F(WorkerRaysTest, ManyThreadsAtOnceGetTheSameAnswers) {
  std::vector<Vector3> origins;
  for (int x = -8; x <= 8; ++x)
    for (int z = -8; z <= 8; ++z) origins.emplace_back(0.5f * x, 12, 0.5f * z);
  std::vector<float> alone(origins.size()), together(origins.size());
  Physics::OpenWorkerRays();
  auto cast = [&](size_t i) {
    RaycastHit hit;
    return Physics::WorkerRaycast(origins[i], Vector3::Down(), hit, 20, LayerMask::All(),
                                  QueryTriggerInteraction::Ignore)
               ? hit.distance
               : -1.0f;
  };
  for (size_t i = 0; i < origins.size(); ++i) alone[i] = cast(i);
  WorkerPool pool(3);
  pool.ParallelFor(origins.size(), 4, [&](size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) together[i] = cast(i);
  });
  Physics::CloseWorkerRays();
  EXPECT_EQ(alone, together);
  EXPECT_NE(std::count(alone.begin(), alone.end(), -1.0f), static_cast<long>(alone.size()));
}

TEST_F(WorkerRaysTest, ClosedOrOnATriangleMeshLayerTheWorkersDoNotCast) {
  RaycastHit hit;
  // Not opened: no answer, even where the main thread finds one.
  EXPECT_TRUE(Physics::Raycast({0, 10, -12}, Vector3::Down(), hit, 20));
  EXPECT_FALSE(Physics::WorkerRaycast({0, 10, -12}, Vector3::Down(), hit, 20, LayerMask::All(),
                                      QueryTriggerInteraction::Ignore));
  // A triangle mesh's ray test writes Bullet's shared statistics: its layer
  // stays the main thread's.
  SceneObject* terrain = SceneObject::Create("terrain");
  terrain->SetLayer(12);
  auto mesh = std::make_shared<Mesh>();
  mesh->positions = {{-5, 0, -5}, {5, 0, -5}, {0, 0, 5}};
  mesh->indices = {0, 2, 1};
  mesh->RecalculateBounds();
  terrain->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
  Physics::OpenWorkerRays();
  EXPECT_FALSE(Physics::WorkerRaysReach(LayerMask::Of({12})));
  EXPECT_FALSE(Physics::WorkerRaysReach(LayerMask::All()));
  EXPECT_TRUE(Physics::WorkerRaysReach(LayerMask::Of({0, 9, 10})));
  Physics::CloseWorkerRays();
}

// Eight cars drive over boxes and hull pieces strewn on the ground: their
// wheels' rays are cast on the workers, each against its own car left out.
std::vector<float> RunCars() {
  auto engine = std::make_unique<Engine>();
  engine->AddSystem<PhysicsWorld>();
  Physics::SetGravity({0, -10, 0});
  MakeGround(0, 100);
  auto mesh = PieceMesh(0.3f);
  for (int i = 0; i < 24; ++i) {
    SceneObject* bump = SceneObject::Create("bump");
    bump->transform()->SetPosition({(i % 8) * 3.0f - 10.5f, 0.05f, 2.0f + (i / 8) * 1.5f});
    bump->transform()->SetRotation(Quaternion::Euler(0, i * 23.0f, 8));
    if (i % 2 == 0) {
      bump->AddComponent<BoxCollider>()->SetSize({0.8f, 0.25f, 0.5f});
    } else {
      AddHull(bump, mesh);
    }
  }
  std::vector<Rigidbody*> cars;
  std::vector<WheelCollider*> wheels;
  // The bodies reach down round the wheels' centres: their rays start
  // inside them and must leave them out.
  for (int c = 0; c < 8; ++c)
    cars.push_back(MakeCar({c * 3.0f - 10.5f, 0.8f, 0}, {1.2f, 0.6f, 2}, wheels));
  for (int step = 0; step < 150; ++step) {
    for (WheelCollider* w : wheels) w->motorTorque = step > 30 ? 4.0f : 0.0f;
    engine->RunFrames(1, 0.02f);
  }
  return PosesOf(cars);
}

// The wheels' rays cast on the workers give every car exactly the drive
// they give it cast on one thread.
TEST(WorkerWheels, CarsDriveAlikeWithAndWithoutWorkers) {
  const auto [alone, shared] = AloneAndShared(RunCars);
  ASSERT_EQ(alone.size(), shared.size());
  EXPECT_EQ(alone, shared);
  // They did drive over the bumps.
  for (size_t i = 0; i < shared.size(); i += 7) {
    EXPECT_GT(shared[i + 2], 3.0f) << "car " << i / 7;
    EXPECT_GT(shared[i + 1], 0.45f) << "car " << i / 7 << " is not on its wheels";
  }
}

}  // namespace
}  // namespace rubble::test
