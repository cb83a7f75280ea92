/*
 * Carries one prop at a time under the pointer. Picking takes the prop out of normal physics;
 * MovePhysicsObject then asks Target where it should be, steers its body there by velocity, turns
 * it towards right angles and places the landing marker. Releasing gives it back to physics with
 * the velocity it had, while destroying simply drops it. While the pointer is over the interface
 * the prop is parked inactive, and the next MovePhysicsObject brings it back.
 */
#include "input/move_physics_objects.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "input/physics_object.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/time.h"

namespace rubble {
namespace {
// A picked prop closes this fraction of its distance to the pointer per second.
constexpr float kFollowRate = 10;
// Raises the prop slightly before its colliders turn solid again, so it does not start exactly
// level with what it rests on.
constexpr float kReleaseLift = 0.05f;
// A prop let go faster than this gets an upward kick of its speed times kThrowKick.
constexpr float kThrowSpeed = 10;
constexpr float kThrowKick = 0.125f;

void SetTriggers(PhysicsObject* p, bool trigger) {
  std::vector<Collider*> colliders;
  p->sceneObject()->GetComponentsInChildren(colliders, true);
  for (Collider* c : colliders) c->SetIsTrigger(trigger);
}

// The picked prop's box in the world, rotation aside: its size, and how far
// its origin stands above its bottom and off its middle.
struct Footprint {
  Vector3 size;
  Vector3 originOffset;  // origin minus the box's centre
  float bottomToOrigin = 0;
};
// A prop without a collider gives all zeros and is handled as a point at its origin.
Footprint FootprintOf(PhysicsObject* p) {
  Footprint f;
  Collider* c = p->Shape();
  if (!c) return f;
  Bounds b = c->bounds();
  Vector3 o = p->transform()->position();
  f.size = b.Size();
  f.originOffset = o - b.center;
  f.bottomToOrigin = o.y - b.Min().y;
  return f;
}
}  // namespace

MovePhysicsObjects::MovePhysicsObjects(rubble::Camera* camera, LayerMask moveableLayer,
                                       LayerMask selectableLayer,
                                       float slerpQuaternionMultiplierOnPhysicsObject,
                                       float moveLerpMultiplier, Transform* heightIndicator)
    : SlerpQuaternionMultiplierOnPhysicsObject(slerpQuaternionMultiplierOnPhysicsObject),
      MoveLerpMultiplier(moveLerpMultiplier),
      _camera(camera),
      _moveableLayer(moveableLayer),
      _selectableLayer(selectableLayer),
      _heightIndicator(heightIndicator) {}

// Whatever is held is released first, so the earlier prop gets its gravity and solid colliders
// back before the reference is overwritten.
bool MovePhysicsObjects::PickPhysicsObject(PhysicsObject* pickPhysicsObject) {
  if (!pickPhysicsObject) return false;
  ReleasePickedPhysicsObject();
  SetPickedPhysicsObject(pickPhysicsObject);
  return true;
}

bool MovePhysicsObjects::PickPhysicsObject() {
  rubble::Camera* cam = _camera.Get();
  if (!cam) return false;
  RaycastHit hit;
  Ray ray = cam->ScreenPointToRay(Vector3(Input::mousePosition()));
  // A press that finds no prop leaves whatever is held alone.
  if (!Physics::Raycast(ray, hit, kReach, _moveableLayer, QueryTriggerInteraction::Ignore))
    return false;
  // The collider hit may sit on a child, so the prop is looked for upwards from there.
  auto* p = hit.collider->sceneObject()->GetComponentInParent<PhysicsObject>();
  return p && PickPhysicsObject(p);
}

// Stops the prop and leaves its motion to this class: no gravity to pull it off the pointer, and
// no physics rotation to work against Slerp90DegreesAngle. As triggers its colliders push nothing,
// and the placement casts, which ignore triggers, do not hit the held prop itself.
void MovePhysicsObjects::SetPickedPhysicsObject(PhysicsObject* p) {
  _selectedPhysicsObject = p;
  if (Rigidbody* rb = p->Body()) {
    rb->SetUseGravity(false);
    rb->SetVelocity(Vector3::Zero());
    rb->SetAngularVelocity(Vector3::Zero());
    rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
  }
  SetTriggers(p, true);
}

// Undoes SetPickedPhysicsObject but leaves the velocity alone, so a prop let go in motion flies
// on. With nothing held it only hides the marker.
void MovePhysicsObjects::ReleasePickedPhysicsObject() {
  if (PhysicsObject* p = _selectedPhysicsObject.Get()) {
    p->transform()->Translate({0, kReleaseLift, 0});
    if (Rigidbody* rb = p->Body()) {
      float speed = rb->velocity().Magnitude();
      // At speed 16 the impulse is 2, along the prop's own up axis; at exactly 10 there is none.
      if (speed > kThrowSpeed)
        rb->AddForce(p->transform()->up() * (speed * kThrowKick), ForceMode::Impulse);
    }
    SetTriggers(p, false);
    if (Rigidbody* rb = p->Body()) {
      rb->SetUseGravity(true);
      rb->SetConstraints(RigidbodyConstraints::None);
    }
    _selectedPhysicsObject = nullptr;
  }
  HideIndicator();
}

// Finds the height at which the prop would rest at this x and z by dropping its whole box, so an
// edge overhanging a roof counts too. On failure the output is still set, to the unchanged start
// position.
bool MovePhysicsObjects::PositionSelectedPhysicsObject(const Vector3& startRayCastDownPos,
                                                       Vector3& lerpTowardsPos) {
  lerpTowardsPos = startRayCastDownPos;
  PhysicsObject* p = _selectedPhysicsObject.Get();
  if (!p) return false;
  Footprint f = FootprintOf(p);
  // The cast wants the box's centre, not the prop's origin. Starting 100 above and reaching 200
  // down, it finds surfaces from about 100 above to 100 below the given position.
  Vector3 from = startRayCastDownPos - f.originOffset + Vector3(0, 100, 0);
  RaycastHit hit;
  if (!Physics::BoxCast(from, f.size * 0.5f, Vector3::Down(), hit, Quaternion::Identity(), 200,
                        _selectableLayer, QueryTriggerInteraction::Ignore))
    return false;
  // With the origin 1 above the box's bottom and a surface at 3, the origin rests at 4.
  lerpTowardsPos.y = hit.point.y + f.bottomToOrigin;
  return true;
}

// Gives the origin position to steer towards and the surface point below it. False means the
// pointer names no place, and the outputs are then not to be used.
bool MovePhysicsObjects::Target(Vector3& target, Vector3& landing) {
  rubble::Camera* cam = _camera.Get();
  PhysicsObject* p = _selectedPhysicsObject.Get();
  if (!cam || !p) return false;
  Ray ray = cam->ScreenPointToRay(Vector3(Input::mousePosition()));
  const float bottom = FootprintOf(p).bottomToOrigin;
  if (cam->orthographic) {
    // On the buildings' plane, and never sunk into what lies below.
    if (std::abs(ray.direction.z) < 1e-4f) return false;
    // Follows the ray to z = 0: from z -20 with a direction z of 1, that is 20 along it.
    Vector3 onPlane = ray.origin + ray.direction * (-ray.origin.z / ray.direction.z);
    target = onPlane;
    Vector3 rest;
    if (PositionSelectedPhysicsObject(onPlane, rest)) {
      target.y = std::max(onPlane.y, rest.y);
      landing = {onPlane.x, rest.y - bottom, onPlane.z};
    } else {
      // Nothing lies below: the far-down height is a mark that MovePhysicsObject tests for to hide
      // the indicator.
      landing = {onPlane.x, -1e9f, onPlane.z};
    }
    return true;
  }
  RaycastHit hit;
  if (!Physics::Raycast(ray, hit, kReach, _selectableLayer, QueryTriggerInteraction::Ignore))
    return false;
  Vector3 rest;
  // If the box finds no surface, the prop is stood on the point the ray hit.
  if (!PositionSelectedPhysicsObject(hit.point, rest)) rest = hit.point + Vector3(0, bottom, 0);
  target = rest + Vector3(0, kCarryHeight, 0);
  landing = rest - Vector3(0, bottom, 0);
  return true;
}

void MovePhysicsObjects::MovePhysicsObject() {
  PhysicsObject* p = _selectedPhysicsObject.Get();
  if (!p) return;
  Vector3 target, landing;
  bool found = Target(target, landing);
  SceneObject* o = p->sceneObject();
  if (!o->activeSelf()) {
    // Out of the menu: it appears under the finger rather than flying in.
    if (found) p->transform()->SetPosition(target);
    o->SetActive(true);
  }
  Rigidbody* rb = p->Body();
  // Without a target the prop stops where it is; otherwise it would drift on at its last velocity.
  if (!found) {
    if (rb) rb->SetVelocity(Vector3::Zero());
    return;
  }
  // Set anew on each call, so the prop slows as it closes in: 0.5 away gives a speed of 5, 0.1
  // away gives 1.
  if (rb) rb->SetVelocity((target - p->transform()->position()) * kFollowRate);
  // Measured from the target, not from the prop still on its way, so the marker does not lag
  // behind the pointer.
  const float bottom = target.y - FootprintOf(p).bottomToOrigin;
  if (landing.y > -1e8f)
    ShowIndicator(landing, bottom - landing.y);
  else
    HideIndicator();
  Slerp90DegreesAngle();
}

void MovePhysicsObjects::Slerp90DegreesAngle() {
  PhysicsObject* p = _selectedPhysicsObject.Get();
  if (!p) return;
  Transform* t = p->transform();
  Vector3 e = t->eulerAngles();
  Vector3 snapped{SnapAngle(e.x), SnapAngle(e.y), SnapAngle(e.z)};
  // Covers a fraction of the remaining turn: a multiplier of 5 at 60 frames per second is about 8
  // % per frame.
  t->SetRotation(Quaternion::Slerp(t->rotation(), Quaternion::Euler(snapped),
                                   Time::deltaTime() * SlerpQuaternionMultiplierOnPhysicsObject));
}

// 100 becomes 90, 45 becomes 0 and 135 becomes 180.
float MovePhysicsObjects::SnapAngle(float degrees) {
  // The default rounding mode sends halfway cases to the even neighbour.
  return std::nearbyint(degrees / 90) * 90;
}

// Parks the prop at the camera's position and switches it off. InputProcess destroys a prop let go
// in this state instead of releasing it.
void MovePhysicsObjects::UpdatePhysicsObjectToMousePosition() {
  PhysicsObject* p = _selectedPhysicsObject.Get();
  if (!p) return;
  if (rubble::Camera* cam = _camera.Get())
    p->transform()->SetPosition(cam->transform()->position());
  ZeroVelocityOnSelectedPhysicsObject();
  p->sceneObject()->SetActive(false);
  HideIndicator();
}

void MovePhysicsObjects::ZeroVelocityOnSelectedPhysicsObject() {
  if (PhysicsObject* p = _selectedPhysicsObject.Get())
    if (Rigidbody* rb = p->Body()) rb->SetVelocity(Vector3::Zero());
}

bool MovePhysicsObjects::IsPickedPhysicsObjectActive() const {
  PhysicsObject* p = _selectedPhysicsObject.Get();
  return p && p->sceneObject()->activeInHierarchy();
}

// The reference is cleared at once, so the mover counts as empty and can pick again.
void MovePhysicsObjects::DestroyPickedPhysicsObject() {
  if (PhysicsObject* p = _selectedPhysicsObject.Get()) p->sceneObject()->Destroy();
  _selectedPhysicsObject = nullptr;
  HideIndicator();
}

void MovePhysicsObjects::ShowIndicator(const Vector3& landing, float dropHeight) {
  Transform* indicator = _heightIndicator.Get();
  PhysicsObject* p = _selectedPhysicsObject.Get();
  if (!indicator || !p) return;
  indicator->sceneObject()->SetActive(true);
  indicator->SetPosition(landing);
  const auto& children = indicator->children();
  Footprint f = FootprintOf(p);
  if (children.size() > 0) children[0]->SetLocalScale({f.size.x, 1, f.size.z});
  // The order of the children matters: the first takes the prop's footprint, the second the height
  // of the drop. A prop already at rest height has a drop of 0, and the floor of 0.01 avoids a
  // zero scale.
  if (children.size() > 1) children[1]->SetLocalScale({1, std::max(dropHeight, 0.01f), 1});
}

void MovePhysicsObjects::HideIndicator() {
  if (Transform* indicator = _heightIndicator.Get()) indicator->sceneObject()->SetActive(false);
}

}  // namespace rubble
