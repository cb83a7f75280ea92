/*
 * Checks that breaking a storey box yields closed, convex pieces which fill it exactly, keep its
 * facade outside and show plain faces inside. Most tests turn a StoreyCase and a seed into
 * FractureSettings, run FractureBox and measure the resulting meshes. Piece positions are relative
 * to the piece's centroid, while localPositions stay in the block's own space, where the box
 * stands on y = 0. The face tests translate box sides into BoxFace values, so both must number the
 * faces alike.
 */
#include "content/fracture/fracture.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/meshes/facade.h"
#include "support/mesh_checks.h"
#include "platform/random.h"

namespace rubble {
namespace {

using testing::AttributesComplete;
using testing::IsClosedManifold;
using testing::MinTriangleArea;
using testing::NormalsMatchWinding;
using testing::SignedVolume;

// The final 2 is the facade pattern, which returns as uv.y on the walls.
const StoreyLook kLook{{210, 90, 60, 255}, {120, 110, 100, 255}, {150, 146, 140, 255}, 2};

struct StoreyCase {
  Vector3 size;
  int pieces;
};

// The storey sizes the templates use, and the smallest and largest counts.
const StoreyCase kStoreys[] = {
    {{4, 3, 4}, 12},    {{6, 3, 5}, 16}, {{5, 4, 5}, 18},
    {{8, 3.5f, 6}, 30}, {{4, 3, 4}, 10}, {{3, 2.5f, 2}, 30},
};

// Leaves the look the same for every case, so results differ only by size, piece count and seed.
FractureSettings Settings(const StoreyCase& c, uint32_t seed) {
  FractureSettings s;
  s.size = c.size;
  s.look = kLook;
  s.pieceCount = c.pieces;
  s.seed = seed;
  return s;
}

// The box is centred on x and z but rests on y = 0: a size of {6, 3, 5} spans y from 0 to 3.
Bounds BoxOf(const Vector3& size) {
  return Bounds({0, size.y * 0.5f, 0}, size);
}

// Which box face a block-local triangle lies on, or -1.
int BoxFaceOf(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& size) {
  // Cut vertices carry rounding errors, so lying on a side means within this distance of it.
  const float e = 1e-4f;
  const Vector3 mn{-size.x * 0.5f, 0, -size.z * 0.5f}, mx{size.x * 0.5f, size.y, size.z * 0.5f};
  // The low side of an axis gives axis * 2 and the high side one more, so +x is 1 and -z is 4.
  // Callers cast the result to BoxFace, whose order must match.
  for (int axis = 0; axis < 3; ++axis) {
    if (std::fabs(a[axis] - mn[axis]) < e && std::fabs(b[axis] - mn[axis]) < e &&
        std::fabs(c[axis] - mn[axis]) < e)
      return axis * 2;
    if (std::fabs(a[axis] - mx[axis]) < e && std::fabs(b[axis] - mx[axis]) < e &&
        std::fabs(c[axis] - mx[axis]) < e)
      return axis * 2 + 1;
  }
  // All three corners must share one side. A triangle that merely touches the box with an edge
  // ends up here and counts as a cut face.
  return -1;
}

class FractureAllSizes : public ::testing::TestWithParam<StoreyCase> {};

TEST_P(FractureAllSizes, PiecesAreClosedConvexCellsThatFillTheBox) {
  const StoreyCase c = GetParam();
  const Bounds box = BoxOf(c.size);
  // Several seeds per size, because a bad cell may appear only for certain seed layouts. Each seed
  // gives the same pieces on every run, so a reported failure can be repeated.
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    FractureResult result = FractureBox(Settings(c, seed));
    ASSERT_EQ(static_cast<int>(result.pieces.size()), c.pieces);
    float total = 0;
    for (const FracturePiece& piece : result.pieces) {
      const Mesh& mesh = *piece.mesh;
      ASSERT_TRUE(AttributesComplete(mesh));
      EXPECT_TRUE(IsClosedManifold(mesh));
      EXPECT_TRUE(NormalsMatchWinding(mesh, 0.01f));
      EXPECT_GT(MinTriangleArea(mesh), 1e-6f);
      // Volume from the mesh agrees with the reported one, and is positive:
      // faces wind outward.
      EXPECT_NEAR(SignedVolume(mesh), piece.volume, 1e-3f * piece.volume + 1e-5f);
      // No piece may be a crumb: in a 4 by 3 by 4 box of volume 48, each needs more than 0.096.
      EXPECT_GT(piece.volume, 0.002f * c.size.x * c.size.y * c.size.z);
      EXPECT_TRUE(box.Contains(piece.centroid));
      total += piece.volume;
      // Convex: no vertex lies outside any face plane (faces are flat to a
      // couple of millimetres). With the centroid at the origin inside, every
      // face faces away from it.
      for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        // Flat shading gives all three corners the face's normal, so the first corner's normal and
        // position describe the whole plane.
        const Vector3& n = mesh.normals[mesh.indices[t]];
        const Vector3& a = mesh.positions[mesh.indices[t]];
        EXPECT_GT(Vector3::Dot(n, a), 0.0f);
        for (const Vector3& p : mesh.positions) ASSERT_LE(Vector3::Dot(n, p - a), 2e-3f);
      }
      for (size_t v = 0; v < mesh.vertexCount(); ++v) {
        Vector3 local = mesh.positions[v] + piece.centroid;
        EXPECT_LT((mesh.localPositions[v] - local).Magnitude(), 1e-5f);
        // Pulls the point slightly towards the centre before testing, because vertices on the
        // outside may round to just beyond it. In a box 8 wide, x = 4 becomes 3.9996.
        EXPECT_TRUE(box.Contains(mesh.localPositions[v] * 0.9999f + box.center * 0.0001f));
      }
    }
    // Equal volumes rule out sizeable gaps or overlaps, which checking the pieces one at a time
    // could not show.
    EXPECT_NEAR(total, c.size.x * c.size.y * c.size.z, 0.005f * c.size.x * c.size.y * c.size.z);
  }
}

TEST_P(FractureAllSizes, HullPointsAreExactlyTheCorners) {
  FractureResult result = FractureBox(Settings(GetParam(), 7));
  for (const FracturePiece& piece : result.pieces) {
    const Mesh& mesh = *piece.mesh;
    // Four points are the fewest that can enclose a volume.
    ASSERT_GE(piece.hullPoints.size(), 4u);
    // Every mesh vertex is a hull point ...
    for (const Vector3& p : mesh.positions) {
      float nearest = 1e30f;
      for (const Vector3& h : piece.hullPoints) nearest = std::min(nearest, (h - p).Magnitude());
      EXPECT_LT(nearest, 1e-5f);
    }
    // ... and every hull point lies on or inside every face plane, so the
    // hull encloses the mesh and nothing more.
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
      const Vector3& n = mesh.normals[mesh.indices[t]];
      const Vector3& a = mesh.positions[mesh.indices[t]];
      for (const Vector3& h : piece.hullPoints) EXPECT_LE(Vector3::Dot(n, h - a), 2e-3f);
    }
  }
}

TEST_P(FractureAllSizes, OuterFacesKeepTheFacadeAndCutFacesArePlain) {
  const StoreyCase c = GetParam();
  FractureResult result = FractureBox(Settings(c, 3));
  float outerArea[kBoxFaceCount] = {};
  for (const FracturePiece& piece : result.pieces) {
    const Mesh& mesh = *piece.mesh;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
      uint32_t i0 = mesh.indices[t], i1 = mesh.indices[t + 1], i2 = mesh.indices[t + 2];
      // Uses localPositions, since positions are shifted by the centroid and would not line up
      // with the box sides.
      int face = BoxFaceOf(mesh.localPositions[i0], mesh.localPositions[i1],
                           mesh.localPositions[i2], c.size);
      for (uint32_t i : {i0, i1, i2}) {
        if (face < 0) {
          // A zero uv marks a plain face without windows. The colour only has to differ from the
          // wall's, which leaves its exact shade open.
          EXPECT_EQ(mesh.uvs[i], Vector2(0, 0));
          EXPECT_NE(mesh.colors[i], kLook.wall);
        } else {
          FaceStyle expected = StoreyFaceStyle(kLook, static_cast<BoxFace>(face));
          EXPECT_EQ(mesh.uvs[i], expected.uv);
          EXPECT_EQ(mesh.colors[i], expected.color);
        }
      }
      // The unnormalised normal is as long as twice the triangle's area, hence the half.
      if (face >= 0) outerArea[face] += 0.5f * testing::TriangleNormal(mesh, t).Magnitude();
    }
  }
  // Together the pieces show the whole outside of the box, like the intact mesh.
  const float faceArea[kBoxFaceCount] = {c.size.y * c.size.z, c.size.y * c.size.z,
                                         c.size.x * c.size.z, c.size.x * c.size.z,
                                         c.size.x * c.size.y, c.size.x * c.size.y};
  // Missing or doubled facade shows up here: a side of 15 square units may be off by no more than
  // 0.015.
  for (int f = 0; f < kBoxFaceCount; ++f)
    EXPECT_NEAR(outerArea[f], faceArea[f], 1e-3f * faceArea[f]);
}

INSTANTIATE_TEST_SUITE_P(Storeys, FractureAllSizes, ::testing::ValuesIn(kStoreys));

TEST(Fracture, SameSeedGivesIdenticalPiecesAndAnotherSeedDoesNot) {
  FractureSettings s = Settings(kStoreys[1], 42);
  // The shared generator is put in a different state before each run, so any use of it inside
  // FractureBox would make the two results differ.
  Random::InitState(1);
  FractureResult a = FractureBox(s);
  // The game's shared generator has no say in the pieces.
  Random::InitState(999);
  for (int i = 0; i < 10; ++i) Random::value();
  FractureResult b = FractureBox(s);
  ASSERT_EQ(a.pieces.size(), b.pieces.size());
  for (size_t i = 0; i < a.pieces.size(); ++i) {
    // Exact equality is intended: the same seed must repeat every bit, not just come close.
    EXPECT_EQ(a.pieces[i].centroid, b.pieces[i].centroid);
    EXPECT_EQ(a.pieces[i].volume, b.pieces[i].volume);
    EXPECT_EQ(a.pieces[i].hullPoints, b.pieces[i].hullPoints);
    EXPECT_EQ(a.pieces[i].mesh->positions, b.pieces[i].mesh->positions);
    EXPECT_EQ(a.pieces[i].mesh->indices, b.pieces[i].mesh->indices);
    EXPECT_EQ(a.pieces[i].mesh->colors, b.pieces[i].mesh->colors);
    EXPECT_EQ(a.pieces[i].mesh->uvs, b.pieces[i].mesh->uvs);
  }
  s.seed = 43;
  FractureResult c = FractureBox(s);
  ASSERT_EQ(c.pieces.size(), a.pieces.size());
  // Counts centroids that changed at all. With 16 pieces, at least 9 must have moved.
  int moved = 0;
  for (size_t i = 0; i < a.pieces.size(); ++i)
    moved += a.pieces[i].centroid != c.pieces[i].centroid;
  EXPECT_GT(moved, static_cast<int>(a.pieces.size()) / 2);
}

TEST(Fracture, SeedsCrowdTheWallsAndKeepTheirSpacing) {
  // Over many storeys, the shell along the walls holds more seeds than its
  // share of the volume: the facade breaks into more, smaller pieces.
  const Vector3 size{8, 3.5f, 6};
  // For this size the shell is 0.9 deep, which leaves an inner area of 6.2 by 4.2. The shell's
  // share is then 1 - 26.04 / 48, about 0.46.
  const float shellDepth = 0.15f * std::min(size.x, size.z);
  float innerX = size.x - 2 * shellDepth, innerZ = size.z - 2 * shellDepth;
  float shellShare = 1.0f - innerX * innerZ / (size.x * size.z);
  int inShell = 0, total = 0;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    FractureSettings s = Settings({size, 30}, seed);
    std::vector<Vector3> seeds = PlaceFractureSeeds(s);
    ASSERT_EQ(seeds.size(), 30u);
    // Well spread: no two seeds crowd each other, so no cell is a sliver.
    const float typical = std::cbrt(size.x * size.y * size.z / 30.0f);
    // Visits each pair once. The typical spacing is the cube root of 168 / 30, about 1.78, so
    // seeds must be more than 0.53 apart.
    for (size_t i = 0; i < seeds.size(); ++i)
      for (size_t j = 0; j < i; ++j) ASSERT_GT((seeds[i] - seeds[j]).Magnitude(), 0.3f * typical);
    for (const Vector3& p : seeds) {
      ASSERT_TRUE(BoxOf(size).Contains(p));
      // Distance to the nearest upright wall. Height is left out because floor and ceiling do not
      // count as facade.
      float depth = std::min(size.x * 0.5f - std::fabs(p.x), size.z * 0.5f - std::fabs(p.z));
      inShell += depth < shellDepth;
      ++total;
    }
  }
  // About 0.61 of the 1200 seeds must lie in the shell, against the 0.46 that an even spread would
  // give.
  EXPECT_GT(static_cast<float>(inShell) / total, shellShare + 0.15f);
}

TEST(Fracture, PiecesNearTheWallsAreSmallerThanInnerOnes) {
  const StoreyCase big{{8, 3.5f, 6}, 30};
  double wallVolume = 0, innerVolume = 0;
  int wallCount = 0, innerCount = 0;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    for (const FracturePiece& piece : FractureBox(Settings(big, seed)).pieces) {
      float depth = std::min(big.size.x * 0.5f - std::fabs(piece.centroid.x),
                             big.size.z * 0.5f - std::fabs(piece.centroid.z));
      // Sorts pieces by where their centroid lies, so a large piece that reaches the wall can
      // still count as an inner one.
      if (depth < 0.6f) {
        wallVolume += piece.volume;
        ++wallCount;
      } else {
        innerVolume += piece.volume;
        ++innerCount;
      }
    }
  }
  // Both groups need members before their averages are taken, as the counts are divisors below.
  ASSERT_GT(wallCount, 0);
  ASSERT_GT(innerCount, 0);
  EXPECT_LT(wallVolume / wallCount, 0.8 * innerVolume / innerCount);
}

// The first and last cases pin the limits: a volume of 1 still gives 10 pieces and a volume of
// 2000 no more than 30.
TEST(Fracture, SuggestedPieceCountGrowsWithSizeWithinTenToThirty) {
  struct Case {
    Vector3 size;
    int expected;
  } cases[] = {{{1, 1, 1}, 10}, {{4, 3, 4}, 10},    {{6, 3, 5}, 16},
               {{5, 4, 5}, 18}, {{8, 3.5f, 6}, 30}, {{20, 5, 20}, 30}};
  for (const Case& c : cases) EXPECT_EQ(SuggestedPieceCount(c.size), c.expected);
}

TEST(Fracture, IntactStoreyMeshMatchesThePiecesOutside) {
  const Vector3 size{6, 3, 5};
  auto mesh = BuildStoreyMesh(size, kLook);
  ASSERT_TRUE(AttributesComplete(*mesh));
  EXPECT_TRUE(IsClosedManifold(*mesh));
  EXPECT_TRUE(NormalsMatchWinding(*mesh));
  // Four vertices for each of six faces. Corners are not shared between faces, because normals,
  // colours and uvs differ from one to the next.
  EXPECT_EQ(mesh->vertexCount(), 24u);
  EXPECT_NEAR(SignedVolume(*mesh), size.x * size.y * size.z, 1e-3f);
  // The intact mesh is built in the block's own space, so the two position sets coincide, unlike
  // those of a piece.
  EXPECT_EQ(mesh->positions, mesh->localPositions);
  EXPECT_EQ(mesh->bounds().Min(), Vector3(-3, 0, -2.5f));
  EXPECT_EQ(mesh->bounds().Max(), Vector3(3, 3, 2.5f));
  for (size_t t = 0; t < mesh->indices.size(); t += 3) {
    uint32_t i0 = mesh->indices[t];
    int face = BoxFaceOf(mesh->positions[i0], mesh->positions[mesh->indices[t + 1]],
                         mesh->positions[mesh->indices[t + 2]], size);
    // Must hold before the cast below, since -1 is no BoxFace.
    ASSERT_GE(face, 0);
    FaceStyle expected = StoreyFaceStyle(kLook, static_cast<BoxFace>(face));
    EXPECT_EQ(mesh->colors[i0], expected.color);
    EXPECT_EQ(mesh->uvs[i0], expected.uv);
  }
}

// uv.x is 1 on walls facing along x, 2 on walls facing along z and 0 on the roof, which also takes
// the cap colour. Opposite walls share their values.
TEST(Fracture, FacadeFlagsNameTheWallAxisAndPattern) {
  EXPECT_EQ(StoreyFaceStyle(kLook, BoxFace::NegX).uv, Vector2(1, 2));
  EXPECT_EQ(StoreyFaceStyle(kLook, BoxFace::PosX).uv, Vector2(1, 2));
  EXPECT_EQ(StoreyFaceStyle(kLook, BoxFace::NegZ).uv, Vector2(2, 2));
  EXPECT_EQ(StoreyFaceStyle(kLook, BoxFace::PosZ).uv, Vector2(2, 2));
  EXPECT_EQ(StoreyFaceStyle(kLook, BoxFace::PosY).uv, Vector2(0, 0));
  EXPECT_EQ(StoreyFaceStyle(kLook, BoxFace::PosY).color, kLook.cap);
  EXPECT_EQ(StoreyFaceStyle(kLook, BoxFace::NegZ).color, kLook.wall);
}

}  // namespace
}  // namespace rubble
