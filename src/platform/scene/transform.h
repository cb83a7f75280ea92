#pragma once
#include <string_view>
#include <vector>

#include "platform/math/matrix4x4.h"
#include "platform/scene/component.h"

namespace rubble {

// Told when a transform (or one of its ancestors) changes its placement.
class TransformObserver {
 public:
  virtual void OnTransformChanged(Transform* changed) = 0;

 protected:
  ~TransformObserver() = default;
};

// Placement of a scene object: local position, rotation and scale under a
// parent. World values are derived and cached; a change marks the subtree
// dirty and tells its observers (physics bodies follow moved transforms).
class Transform final : public Component {
 public:
  Transform() = default;

  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 localPosition() const { return _localPosition; }
  Quaternion localRotation() const { return _localRotation; }
  Vector3 localScale() const { return _localScale; }
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  Vector3 localEulerAngles() const { return _localRotation.EulerAngles(); }
  Vector3 lossyScale() const;

  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
  void SetLocalPosition(const Vector3& p);
  void SetLocalRotation(const Quaternion& q);
  void SetLocalScale(const Vector3& s);
  void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }
  // Sets the world pose the physics world worked out for its body. Observers
  // added as the physics world's (its bodies and colliders, here and below)
  // are not told: it knows what it moved. The new matrix is worked out at
  // once: a transform left dirty passes no news on, so a later move of a
  // parent would never reach the body; and the frame's later readers
  // (visibility on the worker threads among them) find it current.
  void SetPoseFromPhysics(const Vector3& p, const Quaternion& q);
  // Whether SetPoseFromPhysics writes this transform alone: it has no
  // children and no observers but the physics world's, and its ancestors,
  // which it only reads then, are worked out already and hold nothing of
  // the physics world's (so none of them moves with a body). Such writes to
  // different transforms may then run on several threads at once.
  bool PoseFromPhysicsStaysHere() const;

  Vector3 right() const { return rotation() * Vector3::Right(); }
  Vector3 up() const { return rotation() * Vector3::Up(); }
  Vector3 forward() const { return rotation() * Vector3::Forward(); }
  void SetRight(const Vector3& dir) {
    SetRotation(Quaternion::FromToRotation(Vector3::Right(), dir));
  }
  void SetUp(const Vector3& dir) { SetRotation(Quaternion::FromToRotation(Vector3::Up(), dir)); }
  void SetForward(const Vector3& dir) { SetRotation(Quaternion::LookRotation(dir)); }

  void Translate(const Vector3& worldDelta) { SetPosition(position() + worldDelta); }
  void Rotate(const Vector3& localEulerDegrees) {
    SetLocalRotation(_localRotation * Quaternion::Euler(localEulerDegrees));
  }
  void LookAt(const Vector3& worldPoint, const Vector3& up = Vector3::Up());

  const Matrix4x4& localToWorldMatrix() const;
  const Matrix4x4& worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& p) const {
    return localToWorldMatrix().MultiplyPoint3x4(p);
  }
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const {
    return Quaternion::Inverse(rotation()) * d;
  }

  Transform* parent() const { return _parent; }
  // Reparents; with worldPositionStays the world placement is kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(_children.size()); }
  Transform* GetChild(int i) const { return _children[static_cast<size_t>(i)]; }
  const std::vector<Transform*>& children() const { return _children; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  Transform* root();
  // A direct child by name, or a path "a/b/c".
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* t) const;

  // `physics`: the observer is the physics world's, not told of the poses
  // the physics world sets (SetPoseFromPhysics).
  void AddObserver(TransformObserver* o, bool physics = false);
  void RemoveObserver(TransformObserver* o);
  // Whether the world placement is worked out already (then so is every
  // ancestor's), so reading it changes nothing.
  bool IsCurrent() const { return !_dirty; }
  // Grows whenever the world placement changes (its own or an ancestor's),
  // so what is derived from it can be kept until it moves.
  uint32_t changeCount() const { return _changes; }

 private:
  friend class SceneObject;
  friend class SceneGraph;
  void SetWorldPose(const Vector3& p, const Quaternion& q, bool byPhysics);
  void MarkDirty(bool byPhysics = false);
  void DetachFromParent();

  Vector3 _localPosition;
  Quaternion _localRotation;
  Vector3 _localScale{1, 1, 1};
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  std::vector<TransformObserver*> _observers;
  std::vector<TransformObserver*> _physicsObservers;
  mutable Matrix4x4 _localToWorld;
  mutable Matrix4x4 _worldToLocal;
  mutable Quaternion _worldRotation;
  mutable bool _dirty = true;
  mutable bool _inverseDirty = true;
  uint32_t _changes = 0;
};

}  // namespace rubble
