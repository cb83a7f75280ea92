/*
 * Arms on the second and later switch-ons, and the next physics step then gives each child piece
 * that has a body one random shove.
 */
#include "city/crumble.h"

#include <cmath>
#include <vector>

#include "city/piece_rigidbody.h"
#include "platform/physics.h"
#include "platform/random.h"

namespace rubble {

void Crumble::OnEnable() {
  // The count is tested before it is raised: the first call sees 0, the second sees 1 and arms.
  _armed = _enables++ > 0;
}

void Crumble::FixedUpdate() {
  if (_armed) Burst();
  _armed = false;
}

void Crumble::Burst() {
  std::vector<PieceRigidbody*> pieces;
  sceneObject()->GetComponentsInChildren(pieces);
  for (PieceRigidbody* p : pieces) {
    Rigidbody* rb = p->_rigidbody.Get();
    if (!rb) continue;
    Vector3 local = p->transform()->localPosition();
    Vector3 out{local.x, 0, local.z};
    Vector3 dir = out.SqrMagnitude() > 1e-6f ? out.Normalized() : Vector3{};
    Vector3 v = transform()->TransformDirection(dir) * (_outwardSpeed * Random::Range(0.5f, 1.0f)) +
                Random::insideUnitSphere() * _jitterSpeed;
    // The top of the heap heaves against the storey above and knocks it loose.
    if (local.y > _heaveAbove) v.y = std::fabs(v.y) + _heaveSpeed;
    // The shove adds to the motion a piece already has, while the spin below replaces it.
    rb->SetVelocity(rb->velocity() + v);
    rb->SetAngularVelocity(Random::insideUnitSphere() * _spin);
  }
}

}  // namespace rubble
