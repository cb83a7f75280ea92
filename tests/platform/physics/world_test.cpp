#include <limits>
#include <string>
#include <vector>

#include "physics_fixture.h"
#include "platform/log.h"

namespace rubble::test {
namespace {

TEST_F(PhysicsTest, ChildCollidersFormOneCompoundBody) {
  Physics::SetGravity({0, -10, 0});
  Ground();
  // An L-shaped body: a box under the origin and one off to the side.
  SceneObject* body = SceneObject::Create("L");
  body->transform()->SetPosition({0, 3, 0});
  body->AddComponent<BoxCollider>();
  SceneObject* arm = SceneObject::Create("arm", body->transform());
  arm->transform()->SetLocalPosition({2, 0, 0});
  arm->AddComponent<BoxCollider>();
  auto* rb = body->AddComponent<Rigidbody>();
  rb->SetMass(2);
  EXPECT_EQ(arm->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
  EXPECT_NEAR(rb->centerOfMass().x, 1, 1e-5);  // between the two boxes
  Step(120);
  // Both boxes rest on the ground, level.
  EXPECT_NEAR(body->transform()->position().y, 0.5f, 0.05f);
  EXPECT_NEAR(arm->transform()->position().y, 0.5f, 0.05f);
  EXPECT_NEAR(arm->transform()->position().x - body->transform()->position().x, 2, 1e-3);
  // The arm is part of the body: nothing moves it on its own, and the body's
  // compound loses it when it is switched off.
  arm->SetActive(false);
  Step();
  EXPECT_NEAR(rb->centerOfMass().x, 0, 1e-5);
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({2, 5, 0}, Vector3::Down(), hit, 4.8f));
}

TEST_F(PhysicsTest, ABodyAddedUnderAStaticColliderTakesItIn) {
  SceneObject* o = SceneObject::Create("crate");
  o->transform()->SetPosition({0, 5, 0});
  auto* box = o->AddComponent<BoxCollider>();
  Step();
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  EXPECT_NEAR(o->transform()->position().y, 5, 1e-6);  // static: does not fall
  o->AddComponent<Rigidbody>();
  Step(10);
  EXPECT_NE(box->attachedRigidbody(), nullptr);
  EXPECT_LT(o->transform()->position().y, 5);
  // Removing the body makes the collider static again.
  Destroy(static_cast<Component*>(o->GetComponent<Rigidbody>()));
  Step();
  float y = o->transform()->position().y;
  Step(10);
  EXPECT_EQ(o->transform()->position().y, y);
  EXPECT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::Down(), 10));
}

TEST_F(PhysicsTest, PiecesShareOneHullAndRestOnAStaticMeshGround) {
  // A ground made of a triangle mesh.
  auto groundMesh = std::make_shared<Mesh>();
  groundMesh->positions = {{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, 50}};
  groundMesh->indices = {0, 2, 1, 0, 3, 2};
  groundMesh->RecalculateBounds();
  SceneObject* g = SceneObject::Create("ground");
  g->AddComponent<MeshCollider>()->SetSharedMesh(groundMesh);
  auto mesh = PieceMesh(0.5f);
  std::vector<Rigidbody*> pieces;
  for (int i = 0; i < 3; ++i) {
    SceneObject* p = SceneObject::Create("piece");
    p->transform()->SetPosition({i * 1.0f, 1, 0});
    AddHull(p, mesh);
    pieces.push_back(p->AddComponent<Rigidbody>());
  }
  Step(150);
  for (Rigidbody* p : pieces) {
    // The chip's lowest point rests on y = 0 (its mesh sits 0.05 above its origin).
    Bounds b = p->sceneObject()->GetComponent<MeshCollider>()->bounds();
    EXPECT_GT(b.Min().y, -0.05f);
    EXPECT_LT(p->position().y, 0.6f);
    EXPECT_TRUE(p->IsSleeping());
  }
}

TEST_F(PhysicsTest, ANonFiniteBodyIsFrozenAndReportedOnce) {
  std::vector<std::string> lines;
  auto old = Log::SetSink([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
  Ground();
  Rigidbody* bad = Box({0, 3, 0});
  bad->sceneObject()->SetName("bad");
  Rigidbody* good = Box({3, 3, 0});
  Step();
  // The velocity setter refuses non-finite values; a huge mass ratio impulse
  // is the realistic way in, forced here through the centre of mass.
  bad->SetCenterOfMass({std::numeric_limits<float>::quiet_NaN(), 0, 0});
  Step(5);
  Step(50);
  Log::SetSink(old);
  int reports = 0;
  for (auto& l : lines) reports += l.find("\"bad\"") != std::string::npos;
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(bad->transform()->position().IsFinite());
  EXPECT_TRUE(bad->IsSleeping());  // frozen for good
  EXPECT_NEAR(good->position().y, 0.5f, 0.05f);
  // Non-finite inputs are refused outright.
  good->SetVelocity({std::numeric_limits<float>::infinity(), 0, 0});
  EXPECT_TRUE(good->velocity().IsFinite());
}

TEST_F(PhysicsTest, StatsCountAwakeAndSleepingBodies) {
  Ground();
  Box({0, 0.5f, 0});
  Box({3, 0.5f, 0});
  Step();
  EXPECT_EQ(engine->stats().activeBodies, 2);
  EXPECT_EQ(engine->stats().sleepingBodies, 0);
  Step(100);
  EXPECT_EQ(engine->stats().activeBodies, 0);
  EXPECT_EQ(engine->stats().sleepingBodies, 2);
  EXPECT_EQ(world->stepCount(), 101);
}

TEST_F(PhysicsTest, WheelsCarryAndDriveACar) {
  Physics::SetGravity({0, -10, 0});
  Ground();
  std::vector<WheelCollider*> wheels;
  SceneObject* car = MakeCar({0, 1, 0}, {1, 0.4f, 2}, wheels)->sceneObject();
  Step(100);
  // Standing on its wheels, above the ground, not tipped.
  for (WheelCollider* w : wheels) EXPECT_TRUE(w->isGrounded());
  EXPECT_GT(car->transform()->position().y, 0.3f);
  EXPECT_LT(car->transform()->position().y, 0.75f);
  EXPECT_LT(Vector3::Angle(car->transform()->up(), Vector3::Up()), 5);
  float z0 = car->transform()->position().z;
  for (int i = 0; i < 100; ++i) {
    for (WheelCollider* w : wheels) w->motorTorque = 3;
    Step();
  }
  EXPECT_GT(car->transform()->position().z, z0 + 1);
  EXPECT_NEAR(car->transform()->position().x, 0, 0.05f);  // no side slip
  WheelHit hit;
  ASSERT_TRUE(wheels[0]->GetGroundHit(hit));
  EXPECT_EQ(hit.collider->sceneObject()->name(), "ground");
  EXPECT_GT(hit.force, 0);
}

}  // namespace
}  // namespace rubble::test

namespace rubble::test {
namespace {

TEST_F(PhysicsTest, ShapeChangesAndReparentingApplyAtRunTime) {
  Physics::SetGravity({0, -10, 0});
  Ground();
  Rigidbody* rb = Box({0, 0.5f, 0});
  Step(30);
  // A taller box stands higher.
  rb->sceneObject()->GetComponent<BoxCollider>()->SetSize({1, 3, 1});
  Step(60);
  EXPECT_NEAR(rb->position().y, 1.5f, 0.05f);
  // A static collider moved under a body becomes part of it.
  SceneObject* loose = SceneObject::Create("loose");
  loose->transform()->SetPosition({5, 5, 0});
  auto* col = loose->AddComponent<SphereCollider>();
  Step();
  EXPECT_EQ(col->attachedRigidbody(), nullptr);
  loose->transform()->SetParent(rb->transform(), true);
  Step();
  EXPECT_EQ(col->attachedRigidbody(), rb);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({5, 10, 0}, Vector3::Down(), hit));
  EXPECT_EQ(hit.rigidbody(), rb);
  // And back out: static again where it is.
  loose->transform()->SetParent(nullptr, true);
  Step();
  EXPECT_EQ(col->attachedRigidbody(), nullptr);
  ASSERT_TRUE(Physics::Raycast({loose->transform()->position().x, 10, 0}, Vector3::Down(), hit));
  EXPECT_EQ(hit.collider, col);
  EXPECT_EQ(hit.rigidbody(), nullptr);
}

}  // namespace
}  // namespace rubble::test
