#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/application/worker_pool.h"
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

template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// Every array and the bounds, bit for bit.
void ExpectSameMesh(const Mesh& a, const Mesh& b) {
  EXPECT_TRUE(SameBytes(a.positions, b.positions));
  EXPECT_TRUE(SameBytes(a.normals, b.normals));
  EXPECT_TRUE(SameBytes(a.colors, b.colors));
  EXPECT_TRUE(SameBytes(a.uvs, b.uvs));
  EXPECT_TRUE(SameBytes(a.localPositions, b.localPositions));
  EXPECT_TRUE(SameBytes(a.indices, b.indices));
  EXPECT_TRUE(a.subMeshes.empty() && b.subMeshes.empty());
  EXPECT_EQ(std::memcmp(&a.bounds(), &b.bounds(), sizeof(Bounds)), 0);
}

// Positions and triangles only, as a hand-made mesh may come.
std::shared_ptr<Mesh> Bare(float at) {
  auto m = std::make_shared<Mesh>();
  m->positions = {{at, 0, 0}, {at + 1, 0, 0}, {at, 1, 0}, {at, 0, 1}};
  m->indices = {0, 1, 2, 0, 2, 3};
  m->RecalculateBounds();
  return m;
}

std::vector<CombineInstance> Pieces(int count) {
  std::vector<CombineInstance> pieces;
  for (int i = 0; i < count; ++i) {
    const auto f = static_cast<float>(i);
    const Matrix4x4 at = Matrix4x4::TRS(
        {f * 1.5f, -f, 0.25f * f}, Quaternion::Euler({f * 7, f * 13, f * 3}), {1, 1 + f / 10, 1});
    if (i % 3 == 2)
      pieces.push_back({Bare(f), at});
    else
      pieces.push_back({MakeBox({1, 0.5f + f / 7, 2}, {static_cast<uint8_t>(i), 40, 90, 255}), at});
  }
  return pieces;
}

// Rubble gathered a little at a time: appending gives the arrays a full
// rebuild with the mesh itself first gives, whatever attributes either side
// lacks, an instance without a mesh adds nothing, and only the first
// `count` instances go in.
TEST(MeshTest, AppendingGivesTheVeryArraysOfARebuild) {
  struct Case {
    std::string name;
    std::shared_ptr<Mesh> start;
    std::vector<CombineInstance> added;
    size_t count;
  };
  auto withAll = std::make_shared<Mesh>();
  withAll->CombineMeshes(Pieces(4));
  std::vector<CombineInstance> boxesOnly = {
      {MakeBox({1, 1, 1}, {1, 2, 3, 4}), Matrix4x4::Translate({9, 0, 0})}};
  std::vector<CombineInstance> withHole = Pieces(5);
  withHole[1].mesh = nullptr;
  const Case cases[] = {
      {"empty mesh", std::make_shared<Mesh>(), Pieces(6), 6},
      {"mesh with every attribute", withAll, Pieces(5), 5},
      {"bare mesh gains attributes", Bare(-3), boxesOnly, 1},
      {"full mesh gains bare pieces", withAll, {{Bare(2), Matrix4x4::Translate({0, 5, 0})}}, 1},
      {"an entry without a mesh", withAll, withHole, 5},
      {"only the first of them", withAll, Pieces(5), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mesh grown = *c.start;
    grown.AppendMeshes(c.added, c.count);
    std::vector<CombineInstance> all = {{c.start, Matrix4x4::Identity()}};
    all.insert(all.end(), c.added.begin(), c.added.begin() + static_cast<std::ptrdiff_t>(c.count));
    Mesh rebuilt;
    rebuilt.CombineMeshes(all);
    ExpectSameMesh(grown, rebuilt);
  }
}

TEST(MeshTest, AppendingOnTheWorkersGivesWhatTheMainThreadGives) {
  WorkerPool& pool = WorkerPool::Shared();
  const int workers = pool.workerCount();
  const std::vector<CombineInstance> pieces = Pieces(300);  // several chunks of 64
  Mesh alone, shared;
  alone.CombineMeshes(Pieces(2));
  shared = alone;
  pool.SetWorkerCount(0);
  alone.AppendMeshes(pieces, pieces.size());
  pool.SetWorkerCount(3);
  shared.AppendMeshes(pieces, pieces.size());
  pool.SetWorkerCount(workers);
  ExpectSameMesh(alone, shared);
}

// What the renderer asks before sending a mesh again: whether only new
// vertices and indices came since the copy it holds.
TEST(MeshTest, AMeshTellsWhatItHadBeforeItsLatestAppends) {
  Mesh m;
  std::vector<uint64_t> versions;
  std::vector<size_t> vertices, indexCounts;
  for (int i = 0; i < 6; ++i) {
    versions.push_back(m.version());
    vertices.push_back(m.vertexCount());
    indexCounts.push_back(m.indices.size());
    m.AppendMeshes(Pieces(2), 2);
    EXPECT_NE(m.version(), versions.back());
  }
  size_t v = 0, n = 0;
  EXPECT_FALSE(m.GrewFrom(m.version(), v, n));  // the current one is no earlier state
  for (size_t k = 0; k < versions.size(); ++k) {
    SCOPED_TRACE(k);
    const bool remembered = k >= versions.size() - 4;  // the last four appends
    ASSERT_EQ(m.GrewFrom(versions[k], v, n), remembered);
    if (!remembered) continue;
    EXPECT_EQ(v, vertices[k]);
    EXPECT_EQ(n, indexCounts[k]);
  }
  // Appending nothing is no edit; any other edit forgets the history.
  const uint64_t before = m.version();
  m.AppendMeshes(Pieces(2), 0);
  EXPECT_EQ(m.version(), before);
  m.colors[0] = {1, 2, 3, 4};
  m.MarkModified();
  for (uint64_t earlier : versions) EXPECT_FALSE(m.GrewFrom(earlier, v, n));
  const uint64_t edited = m.version();
  const size_t had = m.vertexCount();
  m.AppendMeshes(Pieces(1), 1);
  ASSERT_TRUE(m.GrewFrom(edited, v, n));
  EXPECT_EQ(v, had);
  EXPECT_FALSE(m.GrewFrom(before, v, n));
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
