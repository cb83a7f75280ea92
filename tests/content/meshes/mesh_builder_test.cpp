/*
 * Feeds faces and solids into a fresh builder, calls Build and measures the mesh that comes out.
 * Closedness, agreement of normals with winding, and signed volume are checked together, since a
 * hole, a flipped face or a wrong size shows up in at least one of them. Expected volumes and
 * areas are worked out by hand or by formula from the inputs, not read back from the builder.
 * Transform and local origin are builder state that applies to the faces added afterwards, so the
 * order of those calls matters.
 */
#include "content/meshes/mesh_builder.h"

#include <gtest/gtest.h>

#include "support/mesh_checks.h"

namespace rubble {
namespace {

using testing::AttributesComplete;
using testing::IsClosedManifold;
using testing::IsClosedUnion;
using testing::MinTriangleArea;
using testing::NormalsMatchWinding;
using testing::SignedVolume;

const FaceStyle kRed{{255, 0, 0, 255}, {}};
// The non-zero uv lets the triangle test tell a uv that was passed through from a default one.
const FaceStyle kBlue{{0, 0, 255, 255}, {1, 3}};

TEST(MeshBuilder, TriangleFacesTheCameraWhenClockwiseOnScreen) {
  // Seen from -z (a camera looking along +z), a -> b -> c runs clockwise.
  MeshBuilder b;
  b.AddTriangle({0, 0, 0}, {0, 1, 0}, {1, 0, 0}, kBlue);
  auto mesh = b.Build();
  ASSERT_TRUE(AttributesComplete(*mesh));
  ASSERT_EQ(mesh->vertexCount(), 3u);
  // (b - a) x (c - a) = (0, 1, 0) x (1, 0, 0) = (0, 0, -1), towards the camera.
  for (const Vector3& n : mesh->normals) EXPECT_EQ(n, Vector3(0, 0, -1));
  for (const Vector2& uv : mesh->uvs) EXPECT_EQ(uv, Vector2(1, 3));
  for (const Color32& c : mesh->colors) EXPECT_EQ(c, kBlue.color);
  // The engine's own normal rule agrees with the builder's.
  Mesh copy = *mesh;
  copy.RecalculateNormals();
  EXPECT_EQ(copy.normals, mesh->normals);
}

TEST(MeshBuilder, BoxIsClosedWithOutwardFlatNormals) {
  MeshBuilder b;
  // Centre and full size: the box spans 0 to 2, 0 to 4 and 0 to 6, a volume of 48. Flat normals
  // need four vertices of their own on each of the six faces, hence 24.
  b.AddBox({1, 2, 3}, {2, 4, 6}, kRed);
  auto mesh = b.Build();
  EXPECT_EQ(mesh->vertexCount(), 24u);
  EXPECT_EQ(mesh->triangleCount(), 12u);
  EXPECT_TRUE(IsClosedManifold(*mesh));
  EXPECT_TRUE(NormalsMatchWinding(*mesh));
  EXPECT_NEAR(SignedVolume(*mesh), 48.0f, 1e-3f);
  EXPECT_EQ(mesh->bounds().Min(), Vector3(0, 0, 0));
  EXPECT_EQ(mesh->bounds().Max(), Vector3(2, 4, 6));
  for (size_t v = 0; v < mesh->vertexCount(); ++v) {
    // Measured from the centre, a corner lies 1, 2 or 3 along its own face's outward normal; an
    // inward normal would make the product negative.
    EXPECT_GT(Vector3::Dot(mesh->normals[v], mesh->positions[v] - Vector3(1, 2, 3)), 0);
  }
}

TEST(MeshBuilder, BoxFacesTakeTheirOwnStyleInBoxFaceOrder) {
  BoxStyles styles;
  // A different red for each face, 0 to 200, so it still fits in a byte and a swapped pair of
  // faces shows.
  for (int f = 0; f < kBoxFaceCount; ++f)
    styles[f] = {{static_cast<uint8_t>(f * 40), 0, 0, 255}, {}};
  MeshBuilder b;
  b.AddBoxFaces({}, {2, 2, 2}, styles);
  auto mesh = b.Build();
  // The position in this array is the face index into styles, so it has to keep the builder's face
  // order.
  const Vector3 outward[] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
  for (size_t v = 0; v < mesh->vertexCount(); ++v) {
    int f = 0;
    while (f < kBoxFaceCount && mesh->normals[v] != outward[f]) ++f;
    // Stops here if the normal is along no axis, before f is used to index styles.
    ASSERT_LT(f, kBoxFaceCount);
    EXPECT_EQ(mesh->colors[v], styles[f].color);
  }
}

TEST(MeshBuilder, PolygonWithCollinearPointsMakesNoSliverTriangles) {
  // A triangle with three extra points on each side: a fan would make
  // zero-area triangles.
  std::vector<Vector3> points;
  const Vector3 corners[] = {{0, 0, 0}, {0, 0, 3}, {3, 0, 0}};
  // Each side gives its starting corner and three points after it; its end is left to the next
  // side. That makes 12 points with no duplicates.
  for (int c = 0; c < 3; ++c) {
    for (int k = 0; k < 4; ++k)
      points.push_back(Vector3::LerpUnclamped(corners[c], corners[(c + 1) % 3], k / 4.0f));
  }
  MeshBuilder b;
  b.AddPolygonFacing(points, Vector3::Up(), kRed);
  auto mesh = b.Build();
  // Cutting up 12 points without dropping one takes 10 triangles, so the collinear points must
  // stay in the mesh as vertices.
  EXPECT_EQ(mesh->triangleCount(), points.size() - 2);
  // The points lie on a grid of 0.75, where the smallest triangle that isn't flat has area 0.28,
  // so this limit only catches slivers.
  EXPECT_GT(MinTriangleArea(*mesh), 0.05f);
  float area = 0;
  for (size_t t = 0; t < mesh->indices.size(); t += 3) {
    Vector3 n = testing::TriangleNormal(*mesh, t);
    EXPECT_GT(n.y, 0);
    // The normal is the raw cross product, twice the triangle's area long. The legs of 3 give 4.5
    // in total; with all normals up, overlaps would push the sum over it and gaps under it.
    area += 0.5f * n.Magnitude();
  }
  EXPECT_NEAR(area, 4.5f, 1e-4f);
}

TEST(MeshBuilder, PolygonFacingTurnsEitherWindingOutward) {
  // As listed the square faces down: (1, 0, 0) x (1, 0, 1) = (0, -1, 0). The Up pass therefore
  // needs the order turned round and the Down pass does not.
  const Vector3 square[] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
  for (const Vector3& outward : {Vector3::Up(), Vector3::Down()}) {
    MeshBuilder b;
    b.AddPolygonFacing(square, outward, kRed);
    auto mesh = b.Build();
    EXPECT_TRUE(NormalsMatchWinding(*mesh));
    for (const Vector3& n : mesh->normals) EXPECT_EQ(n, outward);
  }
}

TEST(MeshBuilder, DegeneratePolygonsAddNothing) {
  MeshBuilder b;
  // All three points lie on one line, so the cross product is zero and there is no normal to give
  // the face.
  b.AddTriangle({0, 0, 0}, {1, 1, 1}, {2, 2, 2}, kRed);
  const Vector3 two[] = {{0, 0, 0}, {1, 0, 0}};
  b.AddPolygon(two, kRed);
  EXPECT_EQ(b.vertexCount(), 0u);
}

struct SolidCase {
  const char* name;
  int segments;
  // 1 keeps the full radius for a cylinder and 0 closes to a point for a cone.
  float topRadius;
  float expectedVolume;  // of the polygonal solid, radius 1, height 2
};

class MeshBuilderSolids : public ::testing::TestWithParam<SolidCase> {};

TEST_P(MeshBuilderSolids, FrustaAreClosedAndHaveTheirPolygonalVolume) {
  const SolidCase c = GetParam();
  MeshBuilder b;
  // Along a slanted axis, to exercise the ring basis.
  Vector3 axis = Vector3(1, 2, 0.5f).Normalized() * 2.0f;
  // The length of the axis is the height, so it has to stay at the 2 that FrustumVolume assumes.
  b.AddFrustum({3, 1, -2}, axis, 1.0f, c.topRadius, c.segments, kRed, kBlue);
  auto mesh = b.Build();
  ASSERT_TRUE(AttributesComplete(*mesh));
  EXPECT_TRUE(IsClosedManifold(*mesh));
  EXPECT_TRUE(NormalsMatchWinding(*mesh));
  EXPECT_GT(MinTriangleArea(*mesh), 1e-4f);
  EXPECT_NEAR(SignedVolume(*mesh), c.expectedVolume, 1e-3f * c.expectedVolume);
}

// Regular n-gon of circumradius 1 has area n/2 sin(2 pi / n); frustum volume
// h/3 (A0 + A1 + sqrt(A0 A1)) with A1 = A0 r^2.
float FrustumVolume(int n, float r) {
  float a0 = 0.5f * n * std::sin(2 * Mathf::PI / n);
  float a1 = a0 * r * r;
  // For 12 sides and r = 0.5: a0 = 3, a1 = 0.75 and the root is 1.5, so 2/3 x 5.25 = 3.5. The
  // 8-sided cylinder gives 5.66, where a round one would give 6.28.
  return 2.0f / 3.0f * (a0 + a1 + std::sqrt(a0 * a1));
}

INSTANTIATE_TEST_SUITE_P(Shapes, MeshBuilderSolids,
                         ::testing::Values(SolidCase{"cylinder", 8, 1.0f, FrustumVolume(8, 1.0f)},
                                           SolidCase{"cone", 6, 0.0f, FrustumVolume(6, 0.0f)},
                                           SolidCase{"frustum", 12, 0.5f, FrustumVolume(12, 0.5f)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeshBuilder, PrismSweepsAnOutlineOfEitherWinding) {
  // Legs of 2 give an area of 2, and a sweep of 3 makes the volume 6.
  const Vector3 triangle[] = {{0, 0, 0}, {2, 0, 0}, {0, 0, 2}};
  const Vector3 reversed[] = {{0, 0, 2}, {2, 0, 0}, {0, 0, 0}};
  for (auto outline : {std::span<const Vector3>(triangle), std::span<const Vector3>(reversed)}) {
    MeshBuilder b;
    b.AddPrism(outline, {0, 3, 0}, kRed, kBlue);
    auto mesh = b.Build();
    EXPECT_TRUE(IsClosedManifold(*mesh));
    EXPECT_TRUE(NormalsMatchWinding(*mesh));
    EXPECT_NEAR(SignedVolume(*mesh), 6.0f, 1e-4f);
  }
}

TEST(MeshBuilder, TransformMovesLaterFacesAndLocalOriginShiftsLocalPositions) {
  MeshBuilder b;
  // The box centre (0, 0, 1) turns to (1, 0, 0) and then moves to (11, 0, 0), so its far side is
  // at 11.5. Moving before turning would put it elsewhere.
  b.SetTransform(Matrix4x4::TRS({10, 0, 0}, Quaternion::Euler(0, 90, 0), Vector3::One()));
  b.SetLocalOrigin({0, 5, 0});
  b.AddBox({0, 0, 1}, {1, 1, 1}, kRed);
  // Puts back only the transform: the first box keeps its place, and the local origin still
  // applies to the second, as the loop below checks for both.
  b.ResetTransform();
  b.AddBox({0, 0, 0}, {1, 1, 1}, kRed);
  auto mesh = b.Build();
  EXPECT_TRUE(IsClosedUnion(*mesh));
  EXPECT_TRUE(NormalsMatchWinding(*mesh));
  // Forward turned by 90 degrees about y points along +x.
  EXPECT_NEAR(mesh->bounds().Max().x, 11.5f, 1e-4f);
  for (size_t v = 0; v < mesh->vertexCount(); ++v)
    EXPECT_EQ(mesh->localPositions[v], mesh->positions[v] + Vector3(0, 5, 0));
}

}  // namespace
}  // namespace rubble
