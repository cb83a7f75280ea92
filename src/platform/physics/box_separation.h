#pragma once
#include <btBulletCollisionCommon.h>

namespace rubble::physics_detail {

// Whether the two objects' shapes are more than `reach` apart, told by their
// own boxes (each shape's local bounds, margin included, posed as its object
// stands) and the separating-axis test of two oriented boxes. True only
// when they are; false says nothing.
bool BoxesApart(const btCollisionObject* a, const btCollisionObject* b, btScalar reach);

}  // namespace rubble::physics_detail
