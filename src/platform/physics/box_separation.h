#pragma once
#include <btBulletCollisionCommon.h>

#include <vector>

namespace rubble::physics_detail {

// Whether the two objects' shapes are more than `reach` apart, told by their
// own boxes (each shape's local bounds, margin included, posed as its object
// stands) and the separating-axis test of two oriented boxes. True only
// when they are; false says nothing.
bool BoxesApart(const btCollisionObject* a, const btCollisionObject* b, btScalar reach);

// The same, told by a hull's own shape against the other's box: the hull's
// points (its margin added) along the box's three axes, and, where planes
// are attached to it, the box wholly beyond one of the hull's faces. Either
// side may be the hull. Far cheaper than Bullet's distance search, it settles
// most of the near misses of hulls whose boxes are loose about them (the
// wedges and slivers of a broken wall), which the boxes alone cannot.
bool HullApart(const btCollisionObject* a, const btCollisionObject* b, btScalar reach);

// A hull's face planes: outward normal and distance from the shape's origin.
using FacePlanes = std::vector<btVector4>;
FacePlanes FacePlanesOf(const btConvexHullShape& hull);
// Names the planes to the hull (through its user pointer); whoever keeps the
// shape keeps them.
void AttachFacePlanes(btConvexHullShape& hull, const FacePlanes* planes);

}  // namespace rubble::physics_detail
