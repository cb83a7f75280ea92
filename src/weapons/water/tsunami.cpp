/*
 * Hands the wave to WaterDeform's static list, so it runs on after the weapon is recycled.
 */
#include "weapons/water/tsunami.h"

#include "presentation/audio_controller.h"
#include "weapons/water/water_deform.h"

namespace rubble {

void Tsunami::FireWeapon(InputProcess*) {
  if (AudioController* audio = AudioController::Controller.Get()) audio->PlaySound(_sound);
  WaterDeform::AddTsunami();
  Recycle();
}

}  // namespace rubble
