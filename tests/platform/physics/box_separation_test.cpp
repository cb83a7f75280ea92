#include "platform/physics/box_separation.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace rubble::physics_detail {
namespace {

// The distance between the two shapes, margins included, by Bullet's own
// search (negative when they overlap).
btScalar Distance(const btCollisionObject& a, const btCollisionObject& b) {
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver depth;
  btGjkPairDetector gjk(static_cast<const btConvexShape*>(a.getCollisionShape()),
                        static_cast<const btConvexShape*>(b.getCollisionShape()), &simplex, &depth);
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA = a.getWorldTransform();
  input.m_transformB = b.getWorldTransform();
  btPointCollector result;
  gjk.getClosestPoints(input, result, nullptr);
  return result.m_hasResult ? result.m_distance : BT_LARGE_FLOAT;
}

// A slab, a long bar and a cut box as hulls, a plain box, and a wedge (a
// hull that fills half its box, as the shards of a broken wall do). The cut
// box stands off its centre of mass, as a piece's hull does.
constexpr int kShapes = 5;
std::unique_ptr<btConvexShape> Shape(int kind) {
  if (kind == 3) return std::make_unique<btBoxShape>(btVector3(0.3f, 0.7f, 0.2f));
  if (kind == 4) {
    auto wedge = std::make_unique<btConvexHullShape>();
    for (const btVector3& p : {btVector3(-0.8f, -0.5f, -0.4f), btVector3(0.8f, -0.5f, -0.4f),
                               btVector3(-0.8f, -0.5f, 0.4f), btVector3(0.8f, -0.5f, 0.4f),
                               btVector3(-0.8f, 0.5f, -0.4f), btVector3(-0.8f, 0.5f, 0.4f)})
      wedge->addPoint(p + btVector3(0.2f, 0.1f, 0), false);
    wedge->recalcLocalAabb();
    return wedge;
  }
  const btVector3 half[] = {{1.2f, 0.15f, 0.9f}, {0.1f, 0.1f, 1.5f}, {0.5f, 0.4f, 0.45f}};
  auto hull = std::make_unique<btConvexHullShape>();
  for (int corner = 0; corner < 8; ++corner) {
    btVector3 p(corner & 1 ? half[kind].x() : -half[kind].x(),
                corner & 2 ? half[kind].y() : -half[kind].y(),
                corner & 4 ? half[kind].z() : -half[kind].z());
    // The cut box loses one corner to a point halfway in.
    if (kind == 2 && corner == 7) p *= 0.5f;
    if (kind == 2) p += btVector3(0.6f, -0.3f, 0.2f);
    hull->addPoint(p, false);
  }
  hull->recalcLocalAabb();
  return hull;
}

// Random poses of every pair of shapes close enough for their world bounds
// to meet: whenever a test says the shapes are apart by more than the reach,
// Bullet's distance agrees. The boxes let off most of the near misses of
// tilted pieces; of the near misses they leave, the hulls' own points let
// off many, and their faces more.
TEST(BoxSeparation, ApartOnlyWhenBulletsDistanceIsBeyondTheReach) {
  std::mt19937 random(5);
  std::uniform_real_distribution<btScalar> unit(-1, 1);
  std::uniform_real_distribution<btScalar> angle(-SIMD_PI, SIMD_PI);
  const btScalar reach = 0.04f;
  // Near misses: all, told by the boxes, left by them (though apart), and
  // of those told by the points and by the faces.
  int near = 0, byBoxes = 0, left = 0, byPoints = 0, byFaces = 0;
  for (int kindA = 0; kindA < kShapes; ++kindA)
    for (int kindB = 0; kindB < kShapes; ++kindB) {
      auto shapeA = Shape(kindA), shapeB = Shape(kindB);
      FacePlanes planesA, planesB;
      auto* hullA = dynamic_cast<btConvexHullShape*>(shapeA.get());
      auto* hullB = dynamic_cast<btConvexHullShape*>(shapeB.get());
      if (hullA) planesA = FacePlanesOf(*hullA);
      if (hullB) planesB = FacePlanesOf(*hullB);
      // The hulls' points alone, or their faces too.
      auto faces = [&](bool on) {
        if (hullA) AttachFacePlanes(*hullA, on ? &planesA : nullptr);
        if (hullB) AttachFacePlanes(*hullB, on ? &planesB : nullptr);
      };
      btCollisionObject a, b;
      a.setCollisionShape(shapeA.get());
      b.setCollisionShape(shapeB.get());
      for (int i = 0; i < 3000; ++i) {
        a.setWorldTransform(btTransform(btQuaternion(angle(random), angle(random), angle(random)),
                                        btVector3(0, 0, 0)));
        b.setWorldTransform(
            btTransform(btQuaternion(angle(random), angle(random), angle(random)),
                        btVector3(unit(random), unit(random), unit(random)) * btScalar(2.2)));
        btVector3 loA, hiA, loB, hiB;
        a.getCollisionShape()->getAabb(a.getWorldTransform(), loA, hiA);
        b.getCollisionShape()->getAabb(b.getWorldTransform(), loB, hiB);
        if (!TestAabbAgainstAabb2(loA, hiA, loB, hiB)) continue;
        ++near;
        const bool boxes = BoxesApart(&a, &b, reach);
        faces(false);
        const bool points = HullApart(&a, &b, reach);
        faces(true);
        const bool withFaces = HullApart(&a, &b, reach);
        const btScalar d = Distance(a, b);
        if (boxes || withFaces) {
          ASSERT_GT(d, reach) << (boxes ? "boxes" : points ? "points" : "faces") << ", shapes "
                              << kindA << "," << kindB << " pose " << i;
        }
        byBoxes += boxes;
        if (boxes || d <= reach) continue;
        ++left;
        byPoints += points;
        byFaces += withFaces && !points;
      }
    }
  EXPECT_GT(near, 15000);
  EXPECT_GT(byBoxes, near / 5) << "the boxes let off too few of " << near << " near misses";
  EXPECT_GT(byPoints, left / 4) << "the points let off too few of the " << left << " left";
  EXPECT_GT(byFaces, left / 20) << "the faces let off too few of the " << left << " left";
}

}  // namespace
}  // namespace rubble::physics_detail
