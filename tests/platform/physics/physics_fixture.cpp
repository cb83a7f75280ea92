/*
 * Builds the scene objects that the physics tests share: ground, convex hulls, a sprung car and a
 * chip-shaped mesh, plus a flat list of poses for comparing runs. The builders return raw pointers
 * to objects and components made through the scene.
 */
#include "physics_fixture.h"

namespace rubble::test {

std::vector<float> PosesOf(const std::vector<Rigidbody*>& bodies) {
  std::vector<float> poses;
  poses.reserve(bodies.size() * 7);
  for (const Rigidbody* b : bodies) {
    const Vector3 p = b->transform()->position();
    const Quaternion q = b->transform()->rotation();
    poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
  }
  return poses;
}

SceneObject* MakeGround(float top, float size, int layer) {
  SceneObject* g = SceneObject::Create("ground");
  g->SetLayer(layer);
  // The box is 1 thick, so its centre lies half a unit below the wanted top: top = 0 puts it at
  // -0.5.
  g->transform()->SetPosition({0, top - 0.5f, 0});
  g->AddComponent<BoxCollider>()->SetSize({size, 1, size});
  return g;
}

MeshCollider* AddHull(SceneObject* o, const std::shared_ptr<Mesh>& mesh) {
  auto* hull = o->AddComponent<MeshCollider>();
  hull->SetSharedMesh(mesh);
  hull->SetConvex(true);
  return hull;
}

Rigidbody* MakeCar(const Vector3& at, const Vector3& size, std::vector<WheelCollider*>& wheels) {
  SceneObject* car = SceneObject::Create("car");
  car->transform()->SetPosition(at);
  car->AddComponent<BoxCollider>()->SetSize(size);
  for (int i = 0; i < 4; ++i) {
    SceneObject* w = SceneObject::Create("wheel", car->transform());
    // The lowest bit of i picks the side and the next bit the end: i = 1 gives x = 0.5, z = -0.8,
    // and i = 2 gives x = -0.5, z = 0.8.
    w->transform()->SetLocalPosition({i % 2 ? 0.5f : -0.5f, -0.2f, i / 2 ? 0.8f : -0.8f});
    auto* wc = w->AddComponent<WheelCollider>();
    wc->SetRadius(0.3f);
    wc->suspensionDistance = 0.2f;
    wc->spring = 200;
    wc->damper = 20;
    // Appends without clearing, so a list used for several cars keeps the earlier wheels in front.
    wheels.push_back(wc);
  }
  auto* rb = car->AddComponent<Rigidbody>();
  rb->SetMass(10);
  return rb;
}

std::shared_ptr<Mesh> PieceMesh(float size) {
  auto mesh = std::make_shared<Mesh>();
  float h = size * 0.5f, c = size * 0.3f;
  // Twelve points of a cuboctahedron-like chip, not centred on the origin.
  const Vector3 pts[] = {{h, c, 0},  {-h, c, 0},  {h, -c, 0}, {-h, -c, 0}, {0, h, c},  {0, -h, c},
                         {0, h, -c}, {0, -h, -c}, {c, 0, h},  {-c, 0, h},  {c, 0, -h}, {-c, 0, -h}};
  for (const Vector3& p : pts) mesh->positions.push_back(p + Vector3{0.1f, 0.05f, 0});
  // A plain fan of ten triangles around vertex 0, not the chip's true faces; that is enough where
  // only the convex hull of the points counts.
  for (uint32_t i = 0; i + 2 < 12; ++i)
    mesh->indices.insert(mesh->indices.end(), {0, i + 1, i + 2});
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace rubble::test
