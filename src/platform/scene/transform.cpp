/*
 * Derives world placement from local values on demand and caches it in mutable fields. Setters
 * first bring the cache up to date, then write the local values and call MarkDirty, which flags
 * the subtree and tells observers. The rule throughout is that a current transform has current
 * ancestors and a dirty one has a dirty subtree. Reads restore this by resolving the parent first,
 * and MarkDirty relies on it to stop early.
 */
#include "platform/scene/transform.h"

#include <algorithm>

#include "platform/scene/scene_object.h"

namespace rubble {

const Matrix4x4& Transform::localToWorldMatrix() const {
  if (_dirty) {
    Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    if (_parent) {
      _localToWorld = _parent->localToWorldMatrix() * local;
      // Normalized at each level so rounding errors do not build up down a deep hierarchy.
      _worldRotation = (_parent->rotation() * _localRotation).Normalized();
    } else {
      _localToWorld = local;
      _worldRotation = _localRotation;
    }
    _dirty = false;
  }
  return _localToWorld;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
  const Matrix4x4& m = localToWorldMatrix();
  // Tracked apart from _dirty, so the inverse is computed only when asked for. The call above must
  // come first, since it refreshes the matrix being inverted.
  if (_inverseDirty) {
    _worldToLocal = m.Inverse();
    _inverseDirty = false;
  }
  return _worldToLocal;
}

Vector3 Transform::position() const {
  return localToWorldMatrix().GetPosition();
}

Quaternion Transform::rotation() const {
  // Called for its side effect: it refreshes _worldRotation.
  localToWorldMatrix();
  return _worldRotation;
}

// Multiplies the scales axis by axis up the chain and ignores rotation, so it is only approximate
// where a rotated child sits under an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
  Vector3 s = _localScale;
  for (Transform* p = _parent; p; p = p->_parent) s = Vector3::Scale(s, p->_localScale);
  return s;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return worldToLocalMatrix().MultiplyPoint3x4(p);
}

void Transform::MarkDirty(bool byPhysics) {
  if (_dirty) return;  // already dirty: the whole subtree is, and was told
  _dirty = true;
  _inverseDirty = true;
  ++_changes;
  for (TransformObserver* o : _observers) o->OnTransformChanged(this);
  if (!byPhysics)
    for (TransformObserver* o : _physicsObservers) o->OnTransformChanged(this);
  for (Transform* c : _children) c->MarkDirty(byPhysics);
}

void Transform::SetLocalPosition(const Vector3& p) {
  // Clears _dirty first; otherwise MarkDirty would return early and observers would miss this
  // change.
  localToWorldMatrix();
  _localPosition = p;
  MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
  localToWorldMatrix();
  _localRotation = q.Normalized();
  MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
  localToWorldMatrix();
  _localScale = s;
  MarkDirty();
}

void Transform::SetPosition(const Vector3& p) {
  SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
  // Takes the parent's rotation out on the left: under a parent turned 30 degrees about Y, a world
  // turn of 90 about Y becomes a local 60.
  SetLocalRotation(_parent ? Quaternion::Inverse(_parent->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetWorldPose(p, q, false);
}

void Transform::SetPoseFromPhysics(const Vector3& p, const Quaternion& q) {
  SetWorldPose(p, q, true);
  localToWorldMatrix();
}

bool Transform::PoseFromPhysicsStaysHere() const {
  if (!_children.empty() || !_observers.empty()) return false;
  // A current parent has current ancestors: a dirty one would have marked it.
  if (_parent && (_parent->_dirty || _parent->_inverseDirty)) return false;
  for (const Transform* p = _parent; p; p = p->_parent)
    if (!p->_physicsObservers.empty()) return false;
  return true;
}

void Transform::SetWorldPose(const Vector3& p, const Quaternion& q, bool byPhysics) {
  localToWorldMatrix();
  if (_parent) {
    _localPosition = _parent->InverseTransformPoint(p);
    _localRotation = (Quaternion::Inverse(_parent->rotation()) * q).Normalized();
  } else {
    _localPosition = p;
    _localRotation = q.Normalized();
  }
  MarkDirty(byPhysics);
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
  Vector3 d = worldPoint - position();
  // Compares the squared distance, so a target within about 1e-6 units gives no usable direction
  // and the rotation stays.
  if (d.SqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(d, up));
}

void Transform::DetachFromParent() {
  if (!_parent) return;
  auto& siblings = _parent->_children;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  _parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // With the same parent nothing happens, whatever worldPositionStays says.
  if (parent == _parent) return;
  // Walks up from the new parent: moving A under its grandchild C visits C, B, then A, and stops.
  for (Transform* p = parent; p; p = p->_parent)
    if (p == this) return;  // would make a cycle
  // Read before the links change, because all three are derived through the old parent.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  DetachFromParent();
  _parent = parent;
  if (parent) parent->_children.push_back(this);
  if (worldPositionStays) {
    if (parent) {
      _localPosition = parent->InverseTransformPoint(worldPos);
      _localRotation = (Quaternion::Inverse(parent->rotation()) * worldRot).Normalized();
      Vector3 ps = parent->lossyScale();
      // Divides out the new parent's scale: a world scale of 6 under a parent scale of 2 gives 3.
      // An axis where the parent's scale is zero gets 0 instead of a division by zero.
      _localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                     ps.z != 0 ? worldScale.z / ps.z : 0};
    } else {
      _localPosition = worldPos;
      _localRotation = worldRot;
      _localScale = worldScale;
    }
  }
  _dirty = false;  // force the notification below to reach the whole subtree
  MarkDirty();
  // Comes last, since the root list and the active state are worked out from the new parent.
  sceneObject()->OnParentChanged();
}

int Transform::GetSiblingIndex() const {
  if (!_parent) return sceneObject()->RootIndex();
  auto& s = _parent->_children;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!_parent) return;
  auto& s = _parent->_children;
  s.erase(std::find(s.begin(), s.end(), this));
  // The index counts positions after removal: in A, B, C, moving A to 2 gives B, C, A, and 9 is
  // clamped to 2.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return t;
}

// Consumes one name per pass: "a/b" looks for child "a", then for "b" below it. Among children of
// the same name the first wins, with no second try if the rest of the path fails there. An empty
// path gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->_children)
      if (c->sceneObject()->name() == part) {
        next = c;
        break;
      }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur == this ? nullptr : cur);
}

// A transform counts as a child of itself, since the walk starts here.
bool Transform::IsChildOf(const Transform* t) const {
  for (const Transform* p = this; p; p = p->_parent)
    if (p == t) return true;
  return false;
}

void Transform::AddObserver(TransformObserver* o, bool physics) {
  auto& list = physics ? _physicsObservers : _observers;
  // Adding an observer twice to the same list has no effect, so it is told once per change.
  if (std::find(list.begin(), list.end(), o) == list.end()) list.push_back(o);
}

void Transform::RemoveObserver(TransformObserver* o) {
  for (auto* list : {&_observers, &_physicsObservers}) {
    auto it = std::find(list->begin(), list->end(), o);
    if (it != list->end()) list->erase(it);
  }
}

}  // namespace rubble
