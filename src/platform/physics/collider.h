#pragma once
#include <memory>
#include <utility>

#include "platform/math/bounds.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace rubble {

class Mesh;
class Rigidbody;
class SceneObject;

namespace physics_detail {
struct ColliderState;
class World;
}  // namespace physics_detail

// What a collider is made of, in its object's local space (before scale).
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, ConvexMesh, TriangleMesh, Wheel };
  Kind kind = Kind::Box;
  Vector3 center;
  Vector3 size{1, 1, 1};
  float radius = 0.5f;
  float height = 2;
  int direction = 1;  // capsule axis: 0 x, 1 y, 2 z
  std::shared_ptr<const Mesh> mesh;
  Vector3 scale{1, 1, 1};  // meshes: the scale to apply to the vertices
};

// A collision shape on a scene object. Without a rigid body on its object or
// an ancestor it is static; with one it is part of that body's compound.
// A trigger reports overlaps instead of colliding. isTrigger and enabled may
// change at any time; the world applies the change before the next step or
// query (after the current step's callbacks when changed inside one).
class Collider : public Component, public TransformObserver {
 public:
  ~Collider() override;

  bool isTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool trigger);
  // Colliders that share a non-zero collision group pass through each other
  // (neither contacts nor trigger overlaps); each still meets everything else
  // its layer allows. Group 0, the default, meets all. A body's compound takes
  // the group its solid colliders share (none when they differ).
  int collisionGroup() const { return _collisionGroup; }
  void SetCollisionGroup(int group);
  // World-space box around the collider.
  Bounds bounds() const;
  // The body this collider belongs to: on this object or the nearest ancestor.
  Rigidbody* attachedRigidbody() const;
  // The point of the collider nearest `point` (the point itself when inside).
  virtual Vector3 ClosestPoint(const Vector3& point) const;

  // Adds to `target` a collider of the same kind and shape, with the same
  // trigger switch and collision group (a wheel's tuning is not copied).
  Collider* CopyTo(SceneObject* target) const;
  // The shape as set, in the object's local space (before scale).
  const ColliderShape& localShape() const { return _shape; }
  // The shape with the transform's scale applied, in the object's frame.
  ColliderShape ScaledShape() const;
  void OnTransformChanged(Transform* changed) override;

 protected:
  explicit Collider(ColliderShape::Kind kind) { _shape.kind = kind; }
  // Every kind of collider keeps its parameters in the one shape description
  // and changes them here, which tells the world to build the shape again.
  template <class T, class V>
  void SetShape(T ColliderShape::*field, V&& value) {
    _shape.*field = std::forward<V>(value);
    ShapeChanged();
  }
  void SetShapeKind(ColliderShape::Kind kind) { SetShape(&ColliderShape::kind, kind); }
  // The closest point for round shapes (spheres, wheels): the point itself
  // inside, else the surface point towards it.
  Vector3 ClosestPointOnBall(const Vector3& point) const;
  void OnComponentEnable() override;
  void OnComponentDisable() override;
  void OnComponentDestroy() override;

 private:
  friend class physics_detail::World;
  void ShapeChanged();
  ColliderShape _shape;
  bool _isTrigger = false;
  int _collisionGroup = 0;
  physics_detail::ColliderState* _state = nullptr;
};

}  // namespace rubble
