#pragma once
#include <cstdint>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/scene/component.h"

namespace rubble {

// Plays clips through the running AudioMixer. PlayOneShot starts an
// independent voice with the source's pitch at that moment (overlapping
// shots keep their own pitch); Play starts the source's own clip, looping if
// `loop` is set, and restarts it if it was playing. Volume and mute apply
// at once to every voice of the source; pitch changes reach only the Play
// voice. Stop, disabling or destroying the source stops all its voices.
class AudioSource final : public Component {
 public:
  AudioSource();

  const AudioClipPtr& clip() const { return _clip; }
  // Changing the clip stops the Play voice.
  void SetClip(AudioClipPtr clip);
  float volume() const { return _volume; }
  void SetVolume(float volume);  // clamped to [0, 1]
  float pitch() const { return _pitch; }
  void SetPitch(float pitch);  // clamped to [0, 3]
  bool loop() const { return _loop; }
  void SetLoop(bool loop) { _loop = loop; }  // read when Play starts
  bool mute() const { return _mute; }
  void SetMute(bool mute);
  // Plays the clip whenever the source becomes active and enabled.
  bool playOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool play) { _playOnAwake = play; }

  void Play();
  void Stop();
  void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);
  // True while any voice of this source sounds (a muted voice still counts).
  bool isPlaying() const;

  uint32_t id() const { return _id; }

 protected:
  void OnComponentEnable() override;
  void OnComponentDisable() override;

 private:
  void SendSettings();

  AudioClipPtr _clip;
  float _volume = 1;
  float _pitch = 1;
  bool _loop = false;
  bool _mute = false;
  bool _playOnAwake = false;
  uint32_t _id;
  AudioMixer::VoiceHandle _main;
};

}  // namespace rubble
