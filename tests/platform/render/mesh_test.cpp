#include <gtest/gtest.h>

#include "platform/render.h"
#include "test_meshes.h"

namespace rubble::test {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(MeshTest, CombiningKeepsEveryVertexWhereItsMatrixPutsIt) {
  auto box = MakeBox({1, 2, 3}, {10, 20, 30, 255});
  auto quad = MakeQuad(2, 2, {200, 0, 0, 255});
  Matrix4x4 a = Matrix4x4::TRS({5, 0, 1}, Quaternion::Euler({0, 90, 0}), {1, 1, 1});
  Matrix4x4 b = Matrix4x4::TRS({-2, 3, 0}, Quaternion::Euler({30, 10, 45}), {2, 0.5f, 1});
  Mesh combined;
  combined.CombineMeshes({{box, a}, {quad, b}});

  ASSERT_EQ(combined.vertexCount(), box->vertexCount() + quad->vertexCount());
  ASSERT_EQ(combined.indices.size(), box->indices.size() + quad->indices.size());
  EXPECT_TRUE(combined.subMeshes.empty());  // merged into one
  for (size_t i = 0; i < box->vertexCount(); ++i) {
    ExpectNear(combined.positions[i], a.MultiplyPoint3x4(box->positions[i]));
    // Block-local positions stay as they were, so the facade pattern does not move.
    ExpectNear(combined.localPositions[i], box->localPositions[i]);
    EXPECT_EQ(combined.colors[i], box->colors[i]);
  }
  size_t off = box->vertexCount();
  for (size_t i = 0; i < quad->vertexCount(); ++i)
    ExpectNear(combined.positions[off + i], b.MultiplyPoint3x4(quad->positions[i]));
  // Indices of the second mesh are shifted past the first mesh's vertices.
  for (size_t i = 0; i < quad->indices.size(); ++i)
    EXPECT_EQ(combined.indices[box->indices.size() + i], quad->indices[i] + off);
  // Normals are turned with the matrix: the box's +x face now faces -z.
  ExpectNear(combined.normals[0], {0, 0, -1});
  // Bounds cover the placed vertices.
  for (const Vector3& p : combined.positions) {
    Bounds bb = combined.bounds();
    bb.extents = bb.extents + Vector3{1e-4f, 1e-4f, 1e-4f};
    EXPECT_TRUE(bb.Contains(p));
  }
}

TEST(MeshTest, CombiningAnEarlierResultIntoANewMeshKeepsItInPlace) {
  // The debris merge: the old combined mesh goes in with the identity.
  auto old = std::make_shared<Mesh>();
  old->CombineMeshes({{MakeBox({1, 1, 1}, {}), Matrix4x4::Translate({3, 0, 0})}});
  auto piece = MakeBox({1, 1, 1}, {});
  Mesh next;
  next.CombineMeshes({{piece, Matrix4x4::Translate({0, 4, 0})}, {old, Matrix4x4::Identity()}});
  EXPECT_EQ(next.vertexCount(), 48u);
  ExpectNear(next.bounds().Min(), {-0.5f, -0.5f, -0.5f});
  ExpectNear(next.bounds().Max(), {3.5f, 4.5f, 0.5f});
  old->Clear();
  EXPECT_EQ(old->vertexCount(), 0u);
  EXPECT_EQ(next.vertexCount(), 48u);
}

TEST(MeshTest, SubMeshesAreKeptWhenNotMerged) {
  auto box = MakeBox({1, 1, 1}, {});
  auto quad = MakeQuad(1, 1, {});
  Mesh m;
  m.CombineMeshes({{box, Matrix4x4::Identity()}, {quad, Matrix4x4::Identity()}}, false);
  ASSERT_EQ(m.subMeshes.size(), 2u);
  EXPECT_EQ(m.subMeshes[0].indexCount, 36u);
  EXPECT_EQ(m.subMeshes[1].indexStart, 36u);
  EXPECT_EQ(m.subMeshes[1].indexCount, 6u);
}

TEST(MeshTest, VersionsChangeOnEveryEditAndDifferBetweenMeshes) {
  Mesh a, b;
  EXPECT_NE(a.version(), b.version());
  uint64_t v = a.version();
  a.MarkModified();
  EXPECT_NE(a.version(), v);
  v = a.version();
  a.Clear();
  EXPECT_NE(a.version(), v);
}

}  // namespace
}  // namespace rubble::test
