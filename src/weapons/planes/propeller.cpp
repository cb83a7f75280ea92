/*
 * Turns by elapsed time: 2400 degrees/s over 0.01 s gives 24.
 */
#include "weapons/planes/propeller.h"

#include "platform/time.h"

namespace rubble {

void Propeller::Update() {
  transform()->Rotate({0, 0, _degreesPerSecond * Time::deltaTime()});
}

}  // namespace rubble
