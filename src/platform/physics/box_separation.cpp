#include "platform/physics/box_separation.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>

namespace rubble::physics_detail {

bool BoxesApart(const btCollisionObject* a, const btCollisionObject* b, btScalar reach) {
  btVector3 loA, hiA, loB, hiB;
  a->getCollisionShape()->getAabb(btTransform::getIdentity(), loA, hiA);
  b->getCollisionShape()->getAabb(btTransform::getIdentity(), loB, hiB);
  const btTransform& poseA = a->getWorldTransform();
  const btTransform& poseB = b->getWorldTransform();
  // A's box grown by the reach on every side holds every point that near it.
  const btVector3 ea = (hiA - loA) * btScalar(0.5) + btVector3(reach, reach, reach);
  const btVector3 eb = (hiB - loB) * btScalar(0.5);
  const btMatrix3x3& basisA = poseA.getBasis();
  // B's axes and the centres' offset in A's frame; r[i][j] = A_i . B_j.
  const btMatrix3x3 r = basisA.transposeTimes(poseB.getBasis());
  const btVector3 t =
      (poseB(((loB + hiB) * btScalar(0.5))) - poseA((loA + hiA) * btScalar(0.5))) * basisA;
  btScalar ar[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) ar[i][j] = std::fabs(r[i][j]) + btScalar(1e-6);
  for (int i = 0; i < 3; ++i)
    if (std::fabs(t[i]) > ea[i] + eb[0] * ar[i][0] + eb[1] * ar[i][1] + eb[2] * ar[i][2])
      return true;
  for (int j = 0; j < 3; ++j) {
    const btScalar along = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(along) > ea[0] * ar[0][j] + ea[1] * ar[1][j] + ea[2] * ar[2][j] + eb[j])
      return true;
  }
  // The nine axes across an edge of each.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const btScalar radii =
          ea[i1] * ar[i2][j] + ea[i2] * ar[i1][j] + eb[j1] * ar[i][j2] + eb[j2] * ar[i][j1];
      if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > radii) return true;
    }
  }
  return false;
}

namespace {

// Whether hull h, margin added, stands more than `reach` off c's box: its
// points along one of the box's axes, or the box beyond one of its faces.
bool HullApartFrom(const btCollisionObject* h, const btCollisionObject* c, btScalar reach) {
  const auto* hull = static_cast<const btConvexHullShape*>(h->getCollisionShape());
  btVector3 lo, hi;
  c->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
  const btTransform& poseH = h->getWorldTransform();
  const btTransform& poseC = c->getWorldTransform();
  // c's axes in h's frame.
  const btMatrix3x3 basis = poseH.getBasis().transposeTimes(poseC.getBasis());
  const btVector3 axes[3] = {basis.getColumn(0), basis.getColumn(1), basis.getColumn(2)};
  const btVector3 centre = poseH.invXform(poseC((lo + hi) * btScalar(0.5)));
  const btVector3 half = (hi - lo) * btScalar(0.5);
  const btScalar grow = reach + hull->getMargin();
  // The hull's extent along each of the three axes, in one pass over its points.
  btScalar low[3] = {BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT};
  btScalar high[3] = {-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT};
  const int count = hull->getNumPoints();
  for (int k = 0; k < count; ++k) {
    const btVector3& point = hull->getScaledPoint(k);
    for (int j = 0; j < 3; ++j) {
      const btScalar d = axes[j].dot(point);
      low[j] = std::min(low[j], d);
      high[j] = std::max(high[j], d);
    }
  }
  for (int j = 0; j < 3; ++j) {
    const btScalar mid = axes[j].dot(centre);
    if (low[j] - grow > mid + half[j] || high[j] + grow < mid - half[j]) return true;
  }
  const auto* planes = static_cast<const FacePlanes*>(hull->getUserPointer());
  if (!planes) return false;
  for (const btVector4& plane : *planes) {
    const btVector3 n(plane.x(), plane.y(), plane.z());
    const btScalar radius = half.x() * std::fabs(n.dot(axes[0])) +
                            half.y() * std::fabs(n.dot(axes[1])) +
                            half.z() * std::fabs(n.dot(axes[2]));
    if (n.dot(centre) - radius > plane.w() + grow) return true;
  }
  return false;
}

bool IsHull(const btCollisionObject* o) {
  return o->getCollisionShape()->getShapeType() == CONVEX_HULL_SHAPE_PROXYTYPE;
}

}  // namespace

bool HullApart(const btCollisionObject* a, const btCollisionObject* b, btScalar reach) {
  return (IsHull(a) && HullApartFrom(a, b, reach)) || (IsHull(b) && HullApartFrom(b, a, reach));
}

FacePlanes FacePlanesOf(const btConvexHullShape& hull) {
  FacePlanes planes;
  const int count = hull.getNumPoints();
  if (count < 4) return planes;
  std::vector<btVector3> points(static_cast<size_t>(count));
  for (int k = 0; k < count; ++k) points[static_cast<size_t>(k)] = hull.getScaledPoint(k);
  // The computer's faces wind counter-clockwise seen from outside.
  btConvexHullComputer faces;
  faces.compute(&points[0].x(), sizeof(btVector3), count, 0, 0);
  for (int f = 0; f < faces.faces.size(); ++f) {
    const btConvexHullComputer::Edge* first = &faces.edges[faces.faces[f]];
    const btConvexHullComputer::Edge* next = first->getNextEdgeOfFace();
    const btVector3& a = faces.vertices[first->getSourceVertex()];
    const btVector3& b = faces.vertices[next->getSourceVertex()];
    const btVector3& c = faces.vertices[next->getTargetVertex()];
    btVector3 n = (b - a).cross(c - a);
    if (n.length2() < btScalar(1e-12)) continue;
    n.normalize();
    const btScalar d = n.dot(a);
    // A merged face is flat only to a rounding: every point is kept below it.
    btScalar above = 0;
    for (const btVector3& p : points) above = std::max(above, n.dot(p) - d);
    planes.emplace_back(n.x(), n.y(), n.z(), d + above);
  }
  return planes;
}

void AttachFacePlanes(btConvexHullShape& hull, const FacePlanes* planes) {
  hull.setUserPointer(const_cast<FacePlanes*>(planes));
}

}  // namespace rubble::physics_detail
