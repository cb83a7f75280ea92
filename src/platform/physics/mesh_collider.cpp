#include "platform/physics/mesh_collider.h"

#include "platform/physics/physics_world_impl.h"

namespace rubble {

void MeshCollider::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
  _mesh = std::move(mesh);
  ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
  _convex = convex;
  ShapeChanged();
}

void MeshCollider::DescribeShape(ColliderShape& out) const {
  out.kind = _convex ? ColliderShape::Kind::ConvexMesh : ColliderShape::Kind::TriangleMesh;
  out.mesh = _mesh;
}

Vector3 MeshCollider::ClosestPoint(const Vector3& point) const {
  if (auto* w = physics_detail::CurrentWorld()) return w->ClosestPointOn(this, point);
  return bounds().ClosestPoint(point);
}

}  // namespace rubble
