/*
 * Times a pooled fireball's life: Update first runs down _aliveTime, then shrinks the ball and
 * recycles it, while Initialise restores what that changed.
 */
#include "weapons/volcano/fireball.h"

#include "platform/physics.h"
#include "platform/render.h"
#include "platform/time.h"

namespace rubble {

void Fireball::Awake() {
  _rend = sceneObject()->GetComponentInChildren<Renderer>();
  _rb = sceneObject()->GetComponent<Rigidbody>();
  _originalAliveTime = _aliveTime;
}

void Fireball::Initialise() {
  transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
  _shrink = 1;
  _aliveTime = _originalAliveTime;
  if (Rigidbody* rb = _rb.Get()) {
    // A reused body may still carry the drag that water gave it.
    rb->SetDrag(0);
    rb->SetVelocity(_startVelocity);
  }
}

void Fireball::Update() {
  if (_aliveTime > 0) {
    _aliveTime -= Time::deltaTime();
    return;
  }
  // Half a unit a second: after one second of shrinking the scale is 0.75.
  _shrink -= Time::deltaTime() * 0.5f;
  transform()->SetLocalScale(Vector3::One() * (1.5f * _shrink));
  if (_shrink <= 0) Recycle();
}

}  // namespace rubble
