#include "content/fracture/convex_cell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace rubble {
namespace {

constexpr float kOn = 1e-3f, kWeld = 1e-3f;

// Every edge of a closed cell is shared by exactly two faces, once each way.
::testing::AssertionResult IsClosed(const ConvexCell& cell) {
  std::map<std::pair<int, int>, int> edges;
  for (const auto& f : cell.faces())
    for (size_t i = 0; i < f.loop.size(); ++i)
      ++edges[{f.loop[i], f.loop[(i + 1) % f.loop.size()]}];
  for (auto& [e, n] : edges) {
    if (n != 1 || !edges.count({e.second, e.first}))
      return ::testing::AssertionFailure() << "edge " << e.first << "-" << e.second;
  }
  return ::testing::AssertionSuccess();
}

int CutFaces(const ConvexCell& cell) {
  int n = 0;
  for (const auto& f : cell.faces()) n += f.label == ConvexCell::kCutLabel;
  return n;
}

TEST(ConvexCell, BoxHasSixLabelledFacesAndItsVolume) {
  ConvexCell cell = ConvexCell::Box({0, 0, 0}, {2, 3, 4});
  ASSERT_EQ(cell.faces().size(), 6u);
  for (int f = 0; f < 6; ++f) EXPECT_EQ(cell.faces()[f].label, f);
  EXPECT_TRUE(IsClosed(cell));
  EXPECT_NEAR(cell.Volume(), 24.0f, 1e-4f);
  EXPECT_LT((cell.Centroid() - Vector3(1, 1.5f, 2)).Magnitude(), 1e-5f);
}

struct ClipCase {
  const char* name;
  Vector3 normal;  // not yet normalised
  float offsetAlongNormal;
  float volume;  // of what is left of the 2-unit cube
  int corners;
  int faces;
};

class ConvexCellClips : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ConvexCellClips, KeepTheInnerSideAsAClosedCell) {
  const ClipCase c = GetParam();
  ConvexCell cell = ConvexCell::Box({0, 0, 0}, {2, 2, 2});
  Vector3 n = c.normal.Normalized();
  cell.Clip(n, c.offsetAlongNormal, kOn, kWeld);
  EXPECT_NEAR(cell.Volume(), c.volume, 1e-4f);
  EXPECT_EQ(static_cast<int>(cell.corners().size()), c.corners);
  EXPECT_EQ(static_cast<int>(cell.faces().size()), c.faces);
  if (c.volume > 0) {
    EXPECT_TRUE(IsClosed(cell));
    for (const Vector3& p : cell.corners())
      EXPECT_LE(Vector3::Dot(n, p), c.offsetAlongNormal + kOn);
  }
}

const float kRoot2 = std::sqrt(2.0f), kRoot3 = std::sqrt(3.0f);

INSTANTIATE_TEST_SUITE_P(Planes, ConvexCellClips,
                         ::testing::Values(
                             // Halfway across: a smaller box with one cut face.
                             ClipCase{"half", {1, 0, 0}, 1.0f, 4.0f, 8, 6},
                             // Through two opposite edges exactly: corners on the plane are kept,
                             // no new corners are made, and the diagonal face closes the prism.
                             ClipCase{"throughEdges", {1, 1, 0}, 2.0f / kRoot2, 4.0f, 6, 5},
                             // Through the middle at a slant: a hexagonal cut face.
                             ClipCase{"hexagon", {1, 1, 1}, 3.0f / kRoot3, 4.0f, 10, 7},
                             // Off one corner: a small tetrahedron is lost.
                             ClipCase{
                                 "corner", {1, 1, 1}, 5.0f / kRoot3, 8.0f - 1.0f / 6.0f, 10, 7},
                             // Not touching the box: nothing changes.
                             ClipCase{"miss", {1, 0, 0}, 3.0f, 8.0f, 8, 6},
                             // Along a face: nothing is cut off.
                             ClipCase{"alongFace", {1, 0, 0}, 2.0f, 8.0f, 8, 6},
                             // Beyond the far side: nothing is left.
                             ClipCase{"all", {1, 0, 0}, -0.5f, 0.0f, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConvexCell, CutsGrazingACornerSnapToItInsteadOfMakingSlivers) {
  ConvexCell cell = ConvexCell::Box({0, 0, 0}, {2, 2, 2});
  // Misses the corner (2, 2, 2) by half a millimetre: the corner is taken as
  // lying on the plane, so nothing is cut at all.
  Vector3 n = Vector3(1, 1, 1).Normalized();
  cell.Clip(n, Vector3::Dot(n, {2, 2, 2}) - 5e-4f, kOn, kWeld);
  EXPECT_EQ(cell.corners().size(), 8u);
  EXPECT_EQ(CutFaces(cell), 0);
}

TEST(ConvexCell, RepeatedCutsKeepTheCellClosedAndConvex) {
  ConvexCell cell = ConvexCell::Box({-1, -1, -1}, {1, 1, 1});
  // Twenty planes tangent to a sphere of radius 0.8: a rough ball.
  for (int i = 0; i < 20; ++i) {
    float a = 2.399963f * static_cast<float>(i);  // golden angle
    float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / 20.0f;
    float r = std::sqrt(1 - y * y);
    Vector3 n{r * std::cos(a), y, r * std::sin(a)};
    cell.Clip(n, 0.8f, kOn, kWeld);
    ASSERT_FALSE(cell.empty());
    ASSERT_TRUE(IsClosed(cell));
  }
  EXPECT_EQ(CutFaces(cell), 20);
  EXPECT_GT(cell.Volume(), 4.0f / 3.0f * Mathf::PI * 0.8f * 0.8f * 0.8f);
  EXPECT_LT(cell.Volume(), 8.0f);
  EXPECT_LT(cell.Centroid().Magnitude(), 0.05f);
  EXPECT_NEAR(std::sqrt(cell.MaxSqrDistance({})), std::sqrt(3.0f), 0.8f);
}

}  // namespace
}  // namespace rubble
