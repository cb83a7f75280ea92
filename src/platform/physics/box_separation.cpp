#include "platform/physics/box_separation.h"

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

}  // namespace rubble::physics_detail
