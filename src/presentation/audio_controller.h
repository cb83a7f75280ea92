#pragma once
#include <memory>
#include <vector>

#include "platform/scene.h"

namespace rubble {

class AudioClip;
class AudioSource;

// The scene's one sound player: one-shots at a slightly random pitch, a
// second source for the held beams, building-break sounds, and the mute
// toggle of the menu. The presentation folder owns the statics `Controller`
// and `_soundOn`.
class AudioController : public Behaviour {
 public:
  static Ref<AudioController> Controller;
  static bool _soundOn;
  std::vector<std::shared_ptr<const AudioClip>> _buildingBreak;
  Ref<AudioSource> _audioSource;
  Ref<AudioSource> _holdAudio;

  void Awake() override;
  void PlaySound(const std::shared_ptr<const AudioClip>& sound);
  void BuildingBreak();
  void SetMute();
  // Sound on or off, without toggling (the player's stored choice).
  void SetSoundOn(bool on);
  void StopSound();

 private:
  void PlayOneShot(const std::shared_ptr<const AudioClip>& sound);
  void ApplyMute();
};

}  // namespace rubble
