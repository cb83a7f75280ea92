/*
 * Awake looks up the body, the resting test reads it, and RemoveFromPhysics clears it, after which
 * the piece no longer counts as resting.
 */
#include "city/piece_rigidbody.h"

#include <cmath>

#include "platform/physics.h"

namespace rubble {

int PieceRigidbody::_live = 0;

void PieceRigidbody::Awake() {
  ++_live;
  _rigidbody = sceneObject()->GetComponent<Rigidbody>();
}

void PieceRigidbody::OnBecameInvisible() {
  sceneObject()->Destroy();
}

bool PieceRigidbody::IsRestingAfterMoved() const {
  Rigidbody* rb = _rigidbody.Get();
  if (!rb || rb->IsDestroying() || !rb->IsSleeping()) return false;
  // Angle between two rotations; a zero quaternion counts as 180 degrees away.
  Quaternion q = transform()->rotation();
  // Opposite quaternions are the same rotation, hence the absolute value; the cap at 1 keeps
  // rounding from making acos return NaN.
  float dot = std::fabs(Quaternion::Dot(_originalRot, q));
  float angle = 2.0f * std::acos(std::fmin(dot, 1.0f)) * Mathf::Rad2Deg;
  return angle > _errorMarginBeforeMerge;
}

void PieceRigidbody::RemoveFromPhysics() {
  if (Rigidbody* rb = _rigidbody.Get()) {
    // Set before the destroy, so it already holds when the body leaves.
    rb->SetWakesNeighboursOnLeave(false);
    Destroy(rb);
  }
  _rigidbody = nullptr;
  if (auto* c = sceneObject()->GetComponent<Collider>()) Destroy(c);
}

}  // namespace rubble
