/*
 * Stores the pose of each direct child once in Awake and puts it back in Initialise, so a wreck
 * that flew apart is whole again before its parts are thrown. Poses are matched to children by
 * index, so the child order must not change in between.
 */
#include "weapons/ufo/ufo_destroyed.h"

#include "platform/physics.h"
#include "platform/random.h"

namespace rubble {

void UfoDestroyed::Awake() {
  GfxEffect::Awake();
  Transform* t = transform();
  _ufoOriginalTransform.clear();
  for (int i = 0; i < t->childCount(); ++i) {
    Transform* c = t->GetChild(i);
    _ufoOriginalTransform.push_back(
        {c->position(), c->localPosition(), c->rotation(), c->localRotation()});
  }
}

void UfoDestroyed::Initialise() {
  GfxEffect::Initialise();
  Transform* t = transform();
  for (int i = 0; i < t->childCount() && i < static_cast<int>(_ufoOriginalTransform.size()); ++i) {
    const UfoOriginalSetup& s = _ufoOriginalTransform[static_cast<size_t>(i)];
    Transform* c = t->GetChild(i);
    // The local values come last and decide the pose.
    c->SetPosition(s.Position);
    c->SetLocalPosition(s.LocalPosition);
    c->SetRotation(s.Rotation);
    c->SetLocalRotation(s.LocalRotation);
    if (_scatterSpeed > 0)
      if (auto* rb = c->sceneObject()->GetComponent<Rigidbody>()) {
        // Parts fly away from the wreck's centre with some lift: at speed 10 a part at (1, 0, 0)
        // gets (10, 6, 0). A part at the centre has no direction to normalise, so it goes straight
        // up.
        Vector3 out = s.LocalPosition.SqrMagnitude() > 1e-6f ? s.LocalPosition.Normalized()
                                                             : Vector3(0, 1, 0);
        rb->SetVelocity((out + Vector3(0, 0.6f, 0)) * _scatterSpeed);
        rb->SetAngularVelocity(Random::insideUnitSphere() * 6);
      }
  }
}

}  // namespace rubble
