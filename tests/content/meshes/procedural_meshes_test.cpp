/*
 * Builds the game's procedural meshes and checks them for shape, place and colour. A table pairs
 * builders with expected bounds, and one parameterised test puts each entry through the same
 * checks for closedness, winding, volume and extent. The separate tests after it cover what bounds
 * can't show: lane colours, billboard animation frames, meteor seeds, and car proportions that
 * must agree with the car bodies. Nothing is shared between tests but constant tables and colours.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "content/meshes/billboard_meshes.h"
#include "content/meshes/car_meshes.h"
#include "content/meshes/facade.h"
#include "content/meshes/ground_meshes.h"
#include "content/meshes/palette.h"
#include "content/meshes/projectile_meshes.h"
#include "content/meshes/prop_meshes.h"
#include "content/meshes/roof_meshes.h"
#include "support/mesh_checks.h"

namespace rubble {
namespace {

using testing::AttributesComplete;
using testing::IsClosedUnion;
using testing::MinTriangleArea;
using testing::NormalsMatchWinding;
using testing::SignedVolume;

const RoofLook kRoof{Palette::Concrete, Palette::White, Palette::Brick};
const CarLook kCar{Palette::Sky, Palette::Glass, Palette::Black};

// One row of the table. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits or underscores.
struct MeshCase {
  const char* name;
  // A function and not a mesh, so building happens inside the running test and not while the table
  // is being initialised.
  std::function<std::shared_ptr<Mesh>()> build;
  Vector3 min, max;  // expected bounds, to 0.05
};

// The bounds also record where each origin lies: roofs stand on y = 0, a street's surface is near
// y = 0 with its body below, and crates, girders and wheels are centred. SmallSedan is the Sedan
// at scale 0.5, so its numbers are exactly half: 1.45 becomes 0.725. Whoever changes a builder's
// size or origin must change its row too.
const MeshCase kMeshes[] = {
    {"FlatRoof",
     [] {
       return BuildFlatRoof({6, 5}, kRoof);
     },
     {-3, 0, -2.5f},
     {3, 0.65f, 2.5f}},
    {"PitchedRoofAlongX",
     [] {
       // Half of 6 by 4 is 3 by 2; the expected 3.15 and 2.15 leave an overhang of 0.15 on each
       // side.
       return BuildPitchedRoof({6, 4}, 1.5f, kRoof);
     },
     {-3.15f, 0, -2.15f},
     {3.15f, 1.825f, 2.15f}},  // the chimney rises above the ridge
    {"PitchedRoofAlongZ",
     [] {
       // The same roof with its sides swapped: x and z trade bounds and the height stays, so
       // either side may be the longer one.
       return BuildPitchedRoof({4, 6}, 1.5f, kRoof);
     },
     {-2.15f, 0, -3.15f},
     {2.15f, 1.825f, 3.15f}},
    {"AntennaRoof",
     [] {
       return BuildAntennaRoof({5, 5}, 3.0f, kRoof);
     },
     {-2.5f, 0, -2.5f},
     {2.5f, 3.52f, 2.5f}},
    {"WaterTankRoof",
     [] {
       return BuildWaterTankRoof({5, 5}, kRoof);
     },
     {-2.5f, 0, -2.5f},
     {2.5f, 2.695f, 2.5f}},
    {"Street", [] { return BuildStreet(20, 7, 2); }, {-10, -0.3f, -3.5f}, {10, 0.01f, 3.5f}},
    {"StreetThreeLanes",
     [] { return BuildStreet(12, 9, 3); },
     {-6, -0.3f, -4.5f},
     {6, 0.01f, 4.5f}},
    {"Pavement", [] { return BuildPavement(20, 2); }, {-10, -0.3f, -1}, {10, 0.16f, 1}},
    {"GroundSlab",
     [] {
       // The size's y is a depth: the top stays at 0 and the slab reaches down to -4.
       return BuildGroundSlab({60, 4, 10}, Palette::Grass, Palette::Soil);
     },
     {-30, -4, -5},
     {30, 0, 5}},
    {"Sedan",
     [] { return BuildCarBody(CarShape::Sedan, kCar); },
     {-0.9f, 0, -2.17f},
     {0.9f, 1.45f, 2.17f}},
    {"Van", [] { return BuildCarBody(CarShape::Van, kCar); }, {-1, 0, -2.5f}, {1, 2.2f, 2.5f}},
    {"Pickup",
     [] { return BuildCarBody(CarShape::Pickup, kCar); },
     {-0.95f, 0, -2.6f},
     {0.95f, 1.8f, 2.6f}},
    {"Bus",
     [] { return BuildCarBody(CarShape::Bus, kCar); },
     {-1.15f, 0, -3.1f},
     {1.15f, 2.8f, 3.1f}},
    {"Compact",
     [] { return BuildCarBody(CarShape::Compact, kCar); },
     {-0.85f, 0, -1.9f},
     {0.85f, 1.5f, 1.9f}},
    {"Taxi",
     [] { return BuildCarBody(CarShape::Taxi, kCar); },
     {-0.9f, 0, -2.2f},
     {0.9f, 1.65f, 2.2f}},
    {"Truck",
     [] { return BuildCarBody(CarShape::Truck, kCar); },
     {-1.08f, 0, -2.9f},
     {1.08f, 2.7f, 2.9f}},
    {"Rover",
     [] { return BuildCarBody(CarShape::Rover, kCar); },
     {-1, 0.45f, -1.92f},
     {1, 2.3f, 1.92f}},
    {"HoverCar",
     [] { return BuildCarBody(CarShape::HoverCar, kCar); },
     {-0.95f, 0.05f, -1.97f},
     {0.95f, 1.25f, 1.97f}},
    {"SmallSedan",
     [] { return BuildCarBody(CarShape::Sedan, kCar, 0.5f); },
     {-0.45f, 0, -1.085f},
     {0.45f, 0.725f, 1.085f}},
    {"Crate",
     [] { return BuildCrateMesh(1.3f); },
     {-0.676f, -0.676f, -0.676f},
     {0.676f, 0.676f, 0.676f}},
    {"Barrel",
     [] { return BuildBarrelMesh(0.5f, 1.3f); },
     {-0.525f, -0.65f, -0.525f},
     {0.525f, 0.728f, 0.525f}},
    {"WreckingBall",
     [] { return BuildWreckingBallMesh(1.1f); },
     {-1.046f, -1.1f, -1.046f},
     {1.046f, 1.914f, 1.046f}},
    {"Container",
     [] {
       // Centred on the origin, the size alone gives 2.5, 1.1 and 1.1; the expected bounds allow
       // 0.04 more in x and z, and none in y.
       return BuildContainerMesh({5, 2.2f, 2.2f}, {255, 128, 24, 255});
     },
     {-2.54f, -1.1f, -1.14f},
     {2.54f, 1.1f, 1.14f}},
    {"Girder",
     [] { return BuildBeamMesh(7, 0.45f, 0.7f); },
     {-3.5f, -0.35f, -0.225f},
     {3.5f, 0.35f, 0.225f}},
    {"Wheel",
     [] { return BuildCarWheel(0.33f, 0.25f); },
     {-0.1575f, -0.33f, -0.33f},
     {0.1575f, 0.33f, 0.33f}},
    {"Bomb",
     [] { return BuildBombMesh(Palette::Olive, Palette::Yellow); },
     {-0.24f, -0.24f, -0.61f},
     {0.24f, 0.24f, 0.6f}},
    {"Missile",
     [] { return BuildMissileMesh(Palette::White); },
     {-0.26f, -0.26f, -1.08f},
     {0.26f, 0.26f, 1.0f}},
    {"Nuke",
     [] { return BuildNukeMesh(Palette::Yellow, Palette::Black); },
     {-0.455f, -0.455f, -1.05f},
     {0.455f, 0.455f, 0.85f}},
};

class ProceduralMeshes : public ::testing::TestWithParam<MeshCase> {};

TEST_P(ProceduralMeshes, AreClosedOutwardAndWhereExpected) {
  auto mesh = GetParam().build();
  // Stops the test here, because the checks below read the attribute arrays vertex by vertex.
  ASSERT_TRUE(AttributesComplete(*mesh));
  EXPECT_TRUE(IsClosedUnion(*mesh));
  EXPECT_TRUE(NormalsMatchWinding(*mesh));
  EXPECT_GT(MinTriangleArea(*mesh), 1e-5f);
  // Normals that match the winding don't prove that a mesh faces outward, since one turned inside
  // out passes too. Its signed volume would be negative, and this line catches that.
  EXPECT_GT(SignedVolume(*mesh), 0.0f);
  const Vector3 mn = GetParam().min, mx = GetParam().max;
  // Axis by axis, so that a failure names the side that is off.
  for (int a = 0; a < 3; ++a) {
    EXPECT_NEAR(mesh->bounds().Min()[a], mn[a], 0.05f) << "axis " << a;
    EXPECT_NEAR(mesh->bounds().Max()[a], mx[a], 0.05f) << "axis " << a;
  }
  // Nothing but storeys carries facade flags.
  for (const Vector2& uv : mesh->uvs) EXPECT_EQ(uv, FacadeUv(FacadeSurface::Plain, 0));
}

INSTANTIATE_TEST_SUITE_P(All, ProceduralMeshes, ::testing::ValuesIn(kMeshes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProceduralMeshes, StreetMarkingsFollowTheLaneCount) {
  auto colours = [](const Mesh& m) {
    std::set<uint32_t> set;
    // Packs red, green and blue into one number and leaves alpha out: 255, 128, 24 becomes
    // 0xFF8018. The key function below must pack the same way or no lookup would match.
    for (const Color32& c : m.colors) set.insert(c.r << 16 | c.g << 8 | c.b);
    return set;
  };
  auto key = [](Color32 c) { return static_cast<uint32_t>(c.r << 16 | c.g << 8 | c.b); };
  // The one-lane street is the baseline for the vertex count below. At 24 vertices a box, three
  // lanes must add more than ten boxes' worth.
  auto two = BuildStreet(20, 7, 2), three = BuildStreet(20, 9, 3), one = BuildStreet(20, 4, 1);
  EXPECT_TRUE(colours(*two).count(key(Palette::LaneYellow)));
  EXPECT_FALSE(colours(*three).count(key(Palette::LaneYellow)));
  EXPECT_TRUE(colours(*three).count(key(Palette::LaneWhite)));
  // Dashes: the three-lane street has two dashed lines of boxes; more vertices.
  EXPECT_GT(three->vertexCount(), one->vertexCount() + 24 * 10);
}

TEST(ProceduralMeshes, BillboardFramesDifferButShareTheStand) {
  for (BillboardArt art :
       {BillboardArt::Stripes, BillboardArt::Sun, BillboardArt::Arrow, BillboardArt::Bars}) {
    for (int count : {2, 3, 4}) {
      // Post height and board size keep their defaults and are read back from the design for the
      // height check, so changing the defaults doesn't break the test.
      BillboardDesign d;
      d.art = art;
      d.frameCount = count;
      d.frame = Palette::Steel;
      d.colors = {Palette::Sky, Palette::Yellow, Palette::Magenta};
      auto frames = BuildBillboardFrames(d);
      ASSERT_EQ(static_cast<int>(frames.size()), count);
      for (size_t f = 0; f < frames.size(); ++f) {
        const Mesh& m = *frames[f];
        ASSERT_TRUE(AttributesComplete(m));
        EXPECT_TRUE(IsClosedUnion(m));
        EXPECT_TRUE(NormalsMatchWinding(m));
        EXPECT_GT(MinTriangleArea(m), 1e-5f);
        // The picture faces the side-view camera, a few centimetres proud of the board.
        EXPECT_LT(m.bounds().Min().z, 0.1f - 0.019f);
        // With the line above, this holds the nearest point between z = 0.039 and 0.081. Smaller z
        // is nearer the camera, so the picture stands out from z = 0.1 by about 0.02 to 0.06.
        EXPECT_GT(m.bounds().Min().z, 0.1f - 0.061f);
        // The board sits on top of its posts, and no part of any frame may rise above its upper
        // edge.
        EXPECT_NEAR(m.bounds().Max().y, d.postHeight + d.boardSize.y, 1e-4f);
        // Frame 0 has none before it. For the others a moved shape or a changed colour is enough,
        // since a design may animate by either.
        if (f > 0) {
          const Mesh& prev = *frames[f - 1];
          EXPECT_TRUE(prev.positions != m.positions || prev.colors != m.colors)
              << "frame " << f << " repeats the one before";
        }
      }
    }
  }
}

TEST(ProceduralMeshes, MeteorIsALumpyClosedRockFixedBySeed) {
  // Two meteors from one seed and a third from the next, to show that the seed alone decides the
  // shape.
  auto a = BuildMeteorMesh(1.0f, 5), b = BuildMeteorMesh(1.0f, 5), c = BuildMeteorMesh(1.0f, 6);
  EXPECT_TRUE(testing::IsClosedManifold(*a));
  EXPECT_TRUE(NormalsMatchWinding(*a));
  EXPECT_EQ(a->triangleCount(), 80u);
  // A smooth ball of radius 1 holds about 4.19. Flat facets and dents take some of that away, so
  // the limit is well below it.
  EXPECT_GT(SignedVolume(*a), 1.5f);
  // Compared exactly, with no tolerance: the same seed must repeat every position to the bit.
  EXPECT_EQ(a->positions, b->positions);
  EXPECT_NE(a->positions, c->positions);
  for (const Vector3& p : a->positions) {
    // Only vertices are measured; the middle of a flat facet lies nearer the centre than its
    // corners.
    EXPECT_GE(p.Magnitude(), 0.77f);
    EXPECT_LE(p.Magnitude(), 1.13f);
  }
}

TEST(ProceduralMeshes, CarProportionsMatchTheBodies) {
  for (CarShape s : {CarShape::Sedan, CarShape::Compact, CarShape::Van, CarShape::Pickup,
                     CarShape::Truck, CarShape::Bus, CarShape::Rover}) {
    CarProportions p = CarProportionsOf(s);
    auto body = BuildCarBody(s, kCar);
    EXPECT_NEAR(body->bounds().Size().x, p.width, 0.07f);
    // Height is taken from y = 0 and not from the size of the bounds, because a body may start
    // above the ground: the Rover's runs from 0.45 to 2.3.
    EXPECT_NEAR(body->bounds().Max().y, p.height, 1e-3f);
    EXPECT_LT(p.wheelBase, p.length);
    // The wheel's lowest point must come below the level from which the axle height is measured.
    EXPECT_GT(p.wheelRadius, p.axleHeight);
  }
  // The flying car has no wheels at all.
  EXPECT_EQ(CarProportionsOf(CarShape::HoverCar).wheelBase, 0);
}

}  // namespace
}  // namespace rubble
