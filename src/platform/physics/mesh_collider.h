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
  const std::shared_ptr<const Mesh>& sharedMesh() const { return _mesh; }
  void SetSharedMesh(std::shared_ptr<const Mesh> mesh);
  bool convex() const { return _convex; }
  void SetConvex(bool convex);
  Vector3 ClosestPoint(const Vector3& point) const override;

 protected:
  void DescribeShape(ColliderShape& out) const override;

 private:
  std::shared_ptr<const Mesh> _mesh;
  bool _convex = false;
};

}  // namespace rubble
