/*
 * Points the model along its body's velocity in LateUpdate, keeping the last rotation at speeds of
 * 0.5 or less (0.25 squared).
 */
#include "weapons/bombs/face_velocity.h"

#include "platform/physics.h"

namespace rubble {

void FaceVelocity::LateUpdate() {
  Rigidbody* rb = _body.Get();
  if (!rb) return;
  Vector3 v = rb->velocity();
  if (v.SqrMagnitude() > 0.25f) transform()->SetRotation(Quaternion::LookRotation(v));
}

}  // namespace rubble
