/*
 * The frame's turn multiplies on the right, so the axis is the object's own.
 */
#include "weapons/framework/spin.h"

#include "platform/time.h"

namespace rubble {

void Spin::Update() {
  Transform* t = transform();
  t->SetLocalRotation(t->localRotation() *
                      Quaternion::AngleAxis(_degreesPerSecond * Time::deltaTime(), _axis));
}

}  // namespace rubble
