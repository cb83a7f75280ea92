#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/application.h"
#include "platform/application/worker_pool.h"
#include "platform/physics.h"
#include "platform/render/mesh.h"
#include "platform/scene.h"

namespace rubble::test {

// A static box whose top face is at y = top, `size` wide each way.
SceneObject* MakeGround(float top = 0, float size = 200, int layer = 0);
// A convex collider on `o`: the hull of `mesh`.
MeshCollider* AddHull(SceneObject* o, const std::shared_ptr<Mesh>& mesh);

// A fresh engine with only the physics world, stepped one physics step per frame.
class PhysicsTest : public ::testing::Test {
 public:
  PhysicsTest() : engine(std::make_unique<Engine>()), world(&engine->AddSystem<PhysicsWorld>()) {}
  ~PhysicsTest() override { engine.reset(); }

  void Step(int steps = 1) { engine->RunFrames(steps, 0.02f); }

  SceneObject* Ground(float top = 0, float size = 200, int layer = 0) {
    return MakeGround(top, size, layer);
  }

  Rigidbody* Box(const Vector3& at, const Vector3& size = Vector3::One(), float mass = 1,
                 int layer = 0) {
    SceneObject* o = SceneObject::Create("box");
    o->SetLayer(layer);
    o->transform()->SetPosition(at);
    o->AddComponent<BoxCollider>()->SetSize(size);
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetMass(mass);
    return rb;
  }

  Rigidbody* Ball(const Vector3& at, float radius = 0.5f, float mass = 1) {
    SceneObject* o = SceneObject::Create("ball");
    o->transform()->SetPosition(at);
    o->AddComponent<SphereCollider>()->SetRadius(radius);
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetMass(mass);
    return rb;
  }

  std::unique_ptr<Engine> engine;
  PhysicsWorld* world;
};

// A convex piece of about twelve vertices: a box with its corners cut.
std::shared_ptr<Mesh> PieceMesh(float size = 0.5f);

// A car of mass 10 at `at`: a box body of `size` on four sprung wheels
// (radius 0.3) whose centres lie 0.2 below its middle; the wheels go to
// `wheels`.
Rigidbody* MakeCar(const Vector3& at, const Vector3& size, std::vector<WheelCollider*>& wheels);

// Every body's world position and rotation, seven floats a body.
std::vector<float> PosesOf(const std::vector<Rigidbody*>& bodies);

// Runs `scene` once without worker threads and once with three (then gives
// the pool back its own count): the two results, alone first.
template <class Scene>
auto AloneAndShared(Scene scene) -> std::pair<decltype(scene()), decltype(scene())> {
  WorkerPool& pool = WorkerPool::Shared();
  const int usual = pool.workerCount();
  pool.SetWorkerCount(0);
  auto alone = scene();
  pool.SetWorkerCount(3);
  auto shared = scene();
  pool.SetWorkerCount(usual);
  return {std::move(alone), std::move(shared)};
}

}  // namespace rubble::test
