/*
 * Fires its sound and shake once from Start, then leaves the rest to a delayed Remove.
 */
#include "presentation/one_shot_effect.h"

#include "presentation/audio_controller.h"
#include "presentation/shake_manager.h"

namespace rubble {

void OneShotEffect::Start() {
  if (AudioController* audio = AudioController::Controller.Get())
    if (_sound) audio->PlaySound(_sound);
  // Added, not assigned, so effects that start together shake harder.
  ShakeManager::_shakeIntensity += _shakeAmount;
  Invoke(&OneShotEffect::Remove, _lifetime);
}

void OneShotEffect::Remove() {
  sceneObject()->Destroy();
}

}  // namespace rubble
