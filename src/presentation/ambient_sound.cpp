/*
 * Passes the shared sound switch to the source only on a change; without a source nothing is
 * recorded, so a later one still gets it.
 */
#include "presentation/ambient_sound.h"

#include "platform/audio.h"
#include "presentation/audio_controller.h"

namespace rubble {

void AmbientSound::Update() {
  AudioSource* source = _source.Get();
  if (!source) return;
  const int on = AudioController::_soundOn ? 1 : 0;
  if (on == _applied) return;
  _applied = on;
  source->SetMute(!on);
}

}  // namespace rubble
