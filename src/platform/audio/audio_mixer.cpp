/*
 * Keeps the game thread's view of the voice slots and turns each play, stop or change into a
 * command for the VoiceMixer. A start picks a slot, pushes its command and only then updates the
 * slot, which counts as taken until the rendering side reports its generation done. The voice
 * reads its clip through a raw pointer, so a replaced clip waits in the retired list until that
 * report. Without a device, EndFrame does the rendering itself.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/application/application.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "platform/time/time.h"

namespace rubble {
namespace {
AudioMixer* gMixer = nullptr;
constexpr size_t MaxRecorded = 8192;
constexpr int ScratchFrames = 1024;
}  // namespace

AudioMixer::AudioMixer(AudioMixerSettings settings)
    : _settings(settings),
      _voices(settings.voices),
      _slots(static_cast<size_t>(_voices.voiceCount())),
      _scratch(ScratchFrames),
      _previous(gMixer) {
  // The newest mixer becomes the current one; its destructor puts the one before it back.
  gMixer = this;
  _retired.reserve(64);
  if (_settings.device == AudioDevice::Sdl) {
    std::string error;
    if (!_output.Open(_voices, _settings.bufferFrames, error))
      Log::Once(LogLevel::Warning, "audio.no-device",
                "no audio device (" + error + "); the game runs silent");
  }
}

AudioMixer::~AudioMixer() {
  _output.Close();  // the audio thread is gone before the clips are released
  if (gMixer == this) gMixer = _previous;
}

AudioMixer* AudioMixer::Current() {
  return gMixer;
}

bool AudioMixer::Done(int slot, uint32_t generation) const {
  // The signed difference survives wrap-around: done 2 against generation 0xFFFFFFFF gives 3, so
  // that voice has ended. A later generation done in the same slot also covers the earlier ones.
  return static_cast<int32_t>(_voices.done(slot) - generation) >= 0;
}

// A stopped voice reads as silent at once, although it is still fading out and holding its slot.
bool AudioMixer::SlotPlaying(int slot) const {
  const Slot& s = _slots[static_cast<size_t>(slot)];
  return s.generation != 0 && !s.stopped && !Done(slot, s.generation);
}

// A free slot, else one that is fading out after a stop, else the oldest
// one-shot, else the oldest loop: held loops (beams, engines) outlast bursts.
int AudioMixer::ChooseSlot() {
  int fading = -1, oldestShot = -1, oldestLoop = -1;
  for (int i = 0; i < static_cast<int>(_slots.size()); ++i) {
    const Slot& s = _slots[static_cast<size_t>(i)];
    // Generation 0 marks a slot that has never been used.
    if (s.generation == 0 || Done(i, s.generation)) return i;
    if (s.stopped) {
      if (fading < 0) fading = i;
    } else if (s.loop) {
      if (oldestLoop < 0 || s.order < _slots[static_cast<size_t>(oldestLoop)].order) oldestLoop = i;
    } else if (oldestShot < 0 || s.order < _slots[static_cast<size_t>(oldestShot)].order) {
      oldestShot = i;
    }
  }
  if (fading >= 0) return fading;
  return oldestShot >= 0 ? oldestShot : oldestLoop;
}

void AudioMixer::Send(const VoiceCommand& c) {
  if (!_voices.Push(c))
    Log::Once(LogLevel::Warning, "audio.queue-full",
              "audio command queue full; a sound change was dropped");
}

AudioMixer::VoiceHandle AudioMixer::StartVoice(AudioSource& source, AudioClipPtr clip, float pitch,
                                               float scale, bool loop, bool main) {
  if (!clip) return {};
  ReleaseRetired();
  int slot = ChooseSlot();
  Slot& s = _slots[static_cast<size_t>(slot)];
  VoiceCommand c;
  c.type = VoiceCommand::Type::Start;
  c.slot = static_cast<uint16_t>(slot);
  c.generation = _nextGeneration;
  c.source = source.id();
  c.clip = clip.get();
  c.pitch = pitch;
  c.scale = scale;
  // A muted source still gets a voice, at gain 0, so unmuting it midway brings the sound in at the
  // right position.
  c.sourceGain = source.mute() ? 0.0f : source.volume();
  c.loop = loop;
  c.main = main;
  // The slot is touched only after the push succeeds; with a full queue the voice already in it
  // keeps its clip and generation.
  if (!_voices.Push(c)) {
    Log::Once(LogLevel::Warning, "audio.queue-full",
              "audio command queue full; a sound was dropped");
    return {};
  }
  ++_nextGeneration;
  // Zero is skipped on wrap-around because it means an unused slot.
  if (_nextGeneration == 0) _nextGeneration = 1;
  // The old voice may be read until the audio thread applies the new Start, so its clip is parked
  // under its old generation.
  if (s.clip && !Done(slot, s.generation))
    _retired.push_back({slot, s.generation, std::move(s.clip)});
  s.clip = std::move(clip);
  s.generation = c.generation;
  s.order = _nextOrder++;
  s.source = c.source;
  s.loop = loop;
  s.stopped = false;

  if (!hasDevice()) {
    // The record stays bounded: at 8192 entries the older 4096 go before the new one is added.
    if (_played.size() >= MaxRecorded)
      _played.erase(_played.begin(), _played.begin() + static_cast<long>(MaxRecorded / 2));
    _played.push_back({s.clip->name(), pitch, source.volume() * scale, loop, source.mute(),
                       Ref<AudioSource>(&source), Time::time()});
  }
  return {slot, c.generation};
}

void AudioMixer::StopVoice(VoiceHandle voice) {
  if (voice.slot < 0 || voice.slot >= static_cast<int>(_slots.size())) return;
  Slot& s = _slots[static_cast<size_t>(voice.slot)];
  // A handle kept after its slot was reused has an older generation and must not stop the newer
  // sound.
  if (s.generation != voice.generation || s.stopped) return;
  s.stopped = true;
  VoiceCommand c;
  c.type = VoiceCommand::Type::StopVoice;
  c.slot = static_cast<uint16_t>(voice.slot);
  c.generation = voice.generation;
  Send(c);
}

void AudioMixer::StopSource(uint32_t sourceId) {
  bool any = false;
  // A finished slot that nobody has reused also matches, which costs no more than one needless
  // command.
  for (Slot& s : _slots)
    if (s.source == sourceId && s.generation != 0 && !s.stopped) {
      s.stopped = true;
      any = true;
    }
  if (!any) return;
  VoiceCommand c;
  c.type = VoiceCommand::Type::StopSource;
  c.source = sourceId;
  Send(c);
}

void AudioMixer::UpdateSource(uint32_t sourceId, float gain, float pitch) {
  VoiceCommand c;
  c.type = VoiceCommand::Type::SetSource;
  c.source = sourceId;
  c.sourceGain = gain;
  c.pitch = pitch;
  Send(c);
}

bool AudioMixer::IsPlaying(VoiceHandle voice) const {
  if (voice.slot < 0 || voice.slot >= static_cast<int>(_slots.size())) return false;
  return _slots[static_cast<size_t>(voice.slot)].generation == voice.generation &&
         SlotPlaying(voice.slot);
}

bool AudioMixer::IsSourcePlaying(uint32_t sourceId) const {
  for (int i = 0; i < static_cast<int>(_slots.size()); ++i)
    if (_slots[static_cast<size_t>(i)].source == sourceId && SlotPlaying(i)) return true;
  return false;
}

int AudioMixer::playingVoices() const {
  int n = 0;
  for (int i = 0; i < static_cast<int>(_slots.size()); ++i) n += SlotPlaying(i) ? 1 : 0;
  return n;
}

bool AudioMixer::RenderOffline(float* out, int frames) {
  // With a device open, the audio thread is the one that renders; a second caller would race it
  // for the voices and the command queue.
  if (hasDevice()) return false;
  _voices.Render(out, frames, 1);
  return true;
}

void AudioMixer::ReleaseRetired() {
  for (size_t i = 0; i < _retired.size();) {
    if (Done(_retired[i].slot, _retired[i].generation)) {
      // The last entry fills the gap, so i stays where it is to test that entry next.
      _retired[i] = std::move(_retired.back());
      _retired.pop_back();
    } else {
      ++i;
    }
  }
}

void AudioMixer::BeginFrame() {
  _output.SetPaused(Application::IsPaused());
}

void AudioMixer::EndFrame() {
  if (!hasDevice()) {
    // Without a device the voices still advance in real time, so one-shots
    // end and isPlaying reads as it would with sound.
    _pendingFrames += static_cast<double>(Time::unscaledDeltaTime()) * VoiceMixer::OutputFrequency;
    // Whole frames are rendered in blocks of up to 1024 and the fraction is carried over: at 48
    // kHz, 16.7 ms is 801.6 frames, so 801 are rendered now and 0.6 is kept.
    while (_pendingFrames >= 1) {
      int n = _pendingFrames > ScratchFrames ? ScratchFrames : static_cast<int>(_pendingFrames);
      _voices.Render(_scratch.data(), n, 1);
      _rendered.Add(_scratch.data(), static_cast<size_t>(n));
      _pendingFrames -= n;
    }
  }
  // Also done here, so that replaced clips are freed even when no new sound starts.
  ReleaseRetired();
}

}  // namespace rubble
