#pragma once
#include <memory>

#include "platform/physics/collider.h"

namespace rubble {

// A mesh shape. Convex: the convex hull of the mesh's vertices, shared by all
// colliders that use the same mesh at the same scale (fractured pieces).
// Not convex: a static triangle mesh for grounds; on a rigid body, where a
// triangle soup cannot be simulated, its convex hull is used instead.
class MeshCollider final : public Collider {
 public:
  MeshCollider() : Collider(ColliderShape::Kind::TriangleMesh) {}
  const std::shared_ptr<const Mesh>& sharedMesh() const { return localShape().mesh; }
  void SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
    SetShape(&ColliderShape::mesh, std::move(mesh));
  }
  bool convex() const { return localShape().kind == ColliderShape::Kind::ConvexMesh; }
  void SetConvex(bool convex) {
    SetShapeKind(convex ? ColliderShape::Kind::ConvexMesh : ColliderShape::Kind::TriangleMesh);
  }
  Vector3 ClosestPoint(const Vector3& point) const override;
};

}  // namespace rubble
