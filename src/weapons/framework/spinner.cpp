/*
 * Scales the turn by frame time, keeping the speed independent of frame rate.
 */
#include "weapons/framework/spinner.h"

#include "platform/time.h"

namespace rubble {

void Spinner::Update() {
  transform()->Rotate({0, 0, _degreesPerSecond * Time::deltaTime()});
}

}  // namespace rubble
