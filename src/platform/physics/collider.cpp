/*
 * Keeps a collider's settings and answers questions about its place in the world. Setters store
 * the new value first and then notify the current physics world, if there is one. Geometry queries
 * start from ScaledShape, which folds the transform's scale into the shape, so that only position
 * and rotation are left to apply. While enabled, the collider observes its transform and passes
 * moves on to the world.
 */
#include "platform/physics/collider.h"

#include <cmath>

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/wheel_collider.h"
#include "platform/scene/scene_object.h"

namespace rubble {

using physics_detail::CurrentWorld;

Collider::~Collider() = default;

void Collider::SetIsTrigger(bool trigger) {
  if (_isTrigger == trigger) return;
  _isTrigger = trigger;
  // A disabled collider can stay silent here, since OnComponentEnable reports it to the world
  // later.
  if (auto* w = CurrentWorld(); w && IsActiveAndEnabled()) w->ColliderChanged(this);
}

void Collider::SetCollisionGroup(int group) {
  if (_collisionGroup == group) return;
  _collisionGroup = group;
  if (auto* w = CurrentWorld(); w && _state) w->GroupChanged(this);
}

void Collider::ShapeChanged() {
  auto* w = CurrentWorld();
  if (!w || !IsActiveAndEnabled()) return;
  // Set before the call, because SetIsTrigger makes the same call without needing a new shape.
  if (_state) _state->reshape = true;
  w->ColliderChanged(this);
}

Collider* Collider::CopyTo(SceneObject* target) const {
  Collider* copy = nullptr;
  switch (_shape.kind) {
    case ColliderShape::Kind::Box:
      copy = target->AddComponent<BoxCollider>();
      break;
    case ColliderShape::Kind::Sphere:
      copy = target->AddComponent<SphereCollider>();
      break;
    case ColliderShape::Kind::Capsule:
      copy = target->AddComponent<CapsuleCollider>();
      break;
    case ColliderShape::Kind::ConvexMesh:
    case ColliderShape::Kind::TriangleMesh:
      // Both mesh kinds share this class; assigning `_shape` below restores which of the two it
      // was.
      copy = target->AddComponent<MeshCollider>();
      break;
    case ColliderShape::Kind::Wheel:
      copy = target->AddComponent<WheelCollider>();
      break;
  }
  // The world builds the copy when it next applies changes, from these.
  copy->_shape = _shape;
  copy->_isTrigger = _isTrigger;
  copy->_collisionGroup = _collisionGroup;
  return copy;
}

Rigidbody* Collider::attachedRigidbody() const {
  // The body the world has recorded wins; otherwise the walk starts at the collider's own object,
  // so the nearest body is found.
  if (_state && _state->body) return _state->body->owner;
  for (const Transform* t = transform(); t; t = t->parent())
    if (Rigidbody* rb = t->sceneObject()->GetComponent<Rigidbody>()) return rb;
  return nullptr;
}

ColliderShape Collider::ScaledShape() const {
  ColliderShape s = _shape;
  Vector3 ls = transform()->lossyScale();
  // Sizes take the scale without its sign, while the center keeps it: with x scale -2, a center at
  // 1 goes to -2 and a width of 1 becomes 2.
  Vector3 a{std::fabs(ls.x), std::fabs(ls.y), std::fabs(ls.z)};
  s.center = Vector3::Scale(s.center, ls);
  s.scale = ls;
  switch (s.kind) {
    case ColliderShape::Kind::Box:
      s.size = Vector3::Scale(s.size, a);
      break;
    case ColliderShape::Kind::Sphere:
      s.radius *= std::fmax(a.x, std::fmax(a.y, a.z));
      break;
    case ColliderShape::Kind::Capsule: {
      int d = s.direction;
      // The radius follows the larger scale across the axis: direction 1 with scale (2, 3, 1)
      // turns radius 0.5 into 1 and height 2 into 6.
      float across = d == 0   ? std::fmax(a.y, a.z)
                     : d == 1 ? std::fmax(a.x, a.z)
                              : std::fmax(a.x, a.y);
      s.radius *= across;
      s.height *= a[d];
      break;
    }
    case ColliderShape::Kind::Wheel:
      s.radius *= a.y;
      break;
    case ColliderShape::Kind::ConvexMesh:
    case ColliderShape::Kind::TriangleMesh:
      // Mesh dimensions stay as they are; `s.scale` carries the scale for the vertices.
      break;
  }
  return s;
}

Bounds Collider::bounds() const {
  ColliderShape s = ScaledShape();
  Bounds local = physics_detail::ShapeLocalBounds(s);
  // Unit scale, because ScaledShape has already applied the transform's; using it here would count
  // it twice.
  Matrix4x4 pose = Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::One());
  return local.Transformed(pose);
}

Vector3 Collider::ClosestPointOnBall(const Vector3& point) const {
  ColliderShape s = ScaledShape();
  const Transform* t = transform();
  Vector3 c = t->position() + t->rotation() * s.center;
  Vector3 d = point - c;
  float m = d.Magnitude();
  // With radius 0.5 and a point 2 away, `d` shrinks by 0.25 and ends on the surface. A point at
  // the center returns early, before the division.
  return m <= s.radius ? point : c + d * (s.radius / m);
}

Vector3 Collider::ClosestPoint(const Vector3& point) const {
  if (auto* w = CurrentWorld()) return w->ClosestPointOn(this, point);
  return bounds().ClosestPoint(point);
}

void Collider::OnTransformChanged(Transform*) {
  if (auto* w = CurrentWorld()) w->ColliderMoved(this);
}

void Collider::OnComponentEnable() {
  transform()->AddObserver(this, true);
  if (auto* w = CurrentWorld()) w->ColliderChanged(this);
}

void Collider::OnComponentDisable() {
  transform()->RemoveObserver(this);
  if (auto* w = CurrentWorld()) w->ColliderChanged(this);
}

void Collider::OnComponentDestroy() {
  // The transform must not keep a pointer to a destroyed collider.
  transform()->RemoveObserver(this);
  if (auto* w = CurrentWorld()) w->ColliderDestroyed(this);
}

}  // namespace rubble
