/*
 * Plays one-shots through one source and keeps a shared sound switch that outlives the controller.
 * Requests go through PlaySound, which checks the switch, while each change to the switch also
 * mutes or unmutes both sources.
 */
#include "presentation/audio_controller.h"

#include "platform/audio.h"
#include "platform/random.h"

namespace rubble {

Ref<AudioController> AudioController::Controller;
bool AudioController::_soundOn = true;
static const bool kSoundReset =
    Statics::Register(StaticLifetime::Run, [] { AudioController::_soundOn = true; });

void AudioController::Awake() {
  // A second controller destroys its own object and leaves the live one registered.
  if (AudioController* live = Controller.Get(); live && live != this) {
    sceneObject()->Destroy();
    return;
  }
  Controller = this;
  // Sound switched off earlier in the run stays off after a reload, held beams included.
  ApplyMute();
}

void AudioController::PlaySound(const std::shared_ptr<const AudioClip>& sound) {
  // With sound off a clip is not started at all, so it cannot become audible halfway when sound
  // returns.
  if (_soundOn) PlayOneShot(sound);
}

void AudioController::BuildingBreak() {
  if (_buildingBreak.empty()) return;
  PlaySound(_buildingBreak[static_cast<size_t>(
      Random::Range(0, static_cast<int>(_buildingBreak.size())))]);
}

void AudioController::SetMute() {
  _soundOn = !_soundOn;
  ApplyMute();
}

void AudioController::SetSoundOn(bool on) {
  _soundOn = on;
  ApplyMute();
}

// Either source may be absent and is then skipped.
void AudioController::ApplyMute() {
  if (_audioSource) _audioSource->SetMute(!_soundOn);
  if (_holdAudio) _holdAudio->SetMute(!_soundOn);
}

void AudioController::StopSound() {
  if (_audioSource) _audioSource->Stop();
}

void AudioController::PlayOneShot(const std::shared_ptr<const AudioClip>& sound) {
  if (!_audioSource || !sound) return;
  _audioSource->SetPitch(Random::Range(0.95f, 1.05f));
  _audioSource->PlayOneShot(sound);
}

}  // namespace rubble
