/*
 * Builds small meshes in code and puts them into the scene for the rendering tests. The two
 * builders fill a mesh's vertex arrays and indices, then work out its bounds and mark it modified;
 * the last function hangs such a mesh on a new object and hands back the renderer.
 */
#include "test_meshes.h"

#include "platform/scene.h"

namespace rubble::test {

std::shared_ptr<Mesh> MakeBox(const Vector3& size, Color32 color) {
  auto m = std::make_shared<Mesh>();
  const Vector3 normals[6] = {Vector3::Right(), Vector3::Left(),    Vector3::Up(),
                              Vector3::Down(),  Vector3::Forward(), Vector3::Back()};
  Vector3 h = size * 0.5f;
  for (const Vector3& n : normals) {
    // Cross(v, u) = n makes (c-u-v, c-u+v, c+u+v) clockwise from outside.
    Vector3 v = std::fabs(n.y) > 0.5f ? Vector3::Forward() : Vector3::Up();
    // With n = right and v = up, u is forward. The upper and lower faces take forward as v,
    // because up would be parallel to n and the cross product zero.
    Vector3 u = Vector3::Cross(n, v);
    Vector3 c = Vector3::Scale(n, h);
    u = Vector3::Scale(u, h);
    v = Vector3::Scale(v, h);
    // Counts the vertices already there: the second face starts at 4, so its indices are 4, 5, 6,
    // 4, 6, 7.
    auto base = static_cast<uint32_t>(m->positions.size());
    for (Vector3 p : {c - u - v, c - u + v, c + u + v, c + u - v}) {
      m->positions.push_back(p);
      m->normals.push_back(n);
      m->colors.push_back(color);
      // Shifts the corner from -h..h to 0..size, so a box 2 wide has local x from 0 to 2.
      m->localPositions.push_back(p + h);
      m->uvs.push_back({0, 0});
    }
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m->indices.push_back(base + i);
  }
  m->RecalculateBounds();
  m->MarkModified();
  return m;
}

std::shared_ptr<Mesh> MakeQuad(float width, float height, Color32 color) {
  auto m = std::make_shared<Mesh>();
  float w = width * 0.5f, h = height * 0.5f;
  m->positions = {{-w, -h, 0}, {-w, h, 0}, {w, h, 0}, {w, -h, 0}};
  m->normals.assign(4, Vector3::Back());
  m->colors.assign(4, color);
  m->uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  m->indices = {0, 1, 2, 0, 2, 3};
  m->RecalculateBounds();
  m->MarkModified();
  return m;
}

MeshRenderer* AddMeshObject(const char* name, std::shared_ptr<Mesh> mesh,
                            std::shared_ptr<Material> material, const Vector3& position) {
  SceneObject* o = SceneObject::Create(name);
  o->transform()->SetPosition(position);
  o->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
  auto* r = o->AddComponent<MeshRenderer>();
  r->sharedMaterial = std::move(material);
  return r;
}

}  // namespace rubble::test
