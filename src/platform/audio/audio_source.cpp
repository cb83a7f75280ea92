/*
 * Holds a source's clip and settings and passes them to the current AudioMixer, which finds the
 * source's voices by id. The volume, pitch and mute setters skip values that change nothing and
 * send the rest at once. With no mixer the settings are still kept, but playing does nothing.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

namespace rubble {
namespace {
uint32_t gNextSourceId = 1;
}

AudioSource::AudioSource() : _id(gNextSourceId++) {}

void AudioSource::SendSettings() {
  if (AudioMixer* m = AudioMixer::Current()) m->UpdateSource(_id, _mute ? 0.0f : _volume, _pitch);
}

void AudioSource::SetClip(AudioClipPtr clip) {
  if (clip == _clip) return;
  // One-shots hold their own clips and play on.
  if (AudioMixer* m = AudioMixer::Current()) m->StopVoice(_main);
  _main = {};
  _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume = std::clamp(volume, 0.0f, 1.0f);
  if (volume == _volume) return;
  _volume = volume;
  SendSettings();
}

void AudioSource::SetPitch(float pitch) {
  pitch = std::clamp(pitch, 0.0f, 3.0f);
  if (pitch == _pitch) return;
  _pitch = pitch;
  SendSettings();
}

void AudioSource::SetMute(bool mute) {
  if (mute == _mute) return;
  _mute = mute;
  SendSettings();
}

void AudioSource::Play() {
  AudioMixer* m = AudioMixer::Current();
  if (!m || !_clip || !IsActiveAndEnabled()) return;
  // Stopping first marks the old voice as fading, so with no free slot the restart can take that
  // one instead of cutting off another sound.
  m->StopVoice(_main);
  _main = m->StartVoice(*this, _clip, _pitch, 1.0f, _loop, true);
}

void AudioSource::Stop() {
  if (AudioMixer* m = AudioMixer::Current()) m->StopSource(_id);
  _main = {};
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
  AudioMixer* m = AudioMixer::Current();
  if (!m || !clip || !IsActiveAndEnabled()) return;
  // The handle is dropped, so a one-shot can be stopped only together with the whole source.
  m->StartVoice(*this, std::move(clip), _pitch, std::max(volumeScale, 0.0f), false, false);
}

bool AudioSource::isPlaying() const {
  AudioMixer* m = AudioMixer::Current();
  return m && m->IsSourcePlaying(_id);
}

void AudioSource::OnComponentEnable() {
  if (_playOnAwake) Play();
}

void AudioSource::OnComponentDisable() {
  Stop();
}

}  // namespace rubble
