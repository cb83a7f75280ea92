#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/application/engine_system.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/sdl_audio_output.h"
#include "platform/audio/voice_mixer.h"
#include "platform/scene/ref.h"

namespace rubble {

class AudioSource;

enum class AudioDevice {
  Sdl,   // the default sound device; falls back to Null when none opens
  Null,  // no output: voices advance with the frame time and every play is recorded
};

struct AudioMixerSettings {
  AudioDevice device = AudioDevice::Sdl;
  int voices = 48;         // the cap; a new sound beyond it replaces the oldest
  int bufferFrames = 512;  // device block, about 11 ms at 48 kHz
};

// One sound started on the null device, as the tests read them back.
struct PlayedSound {
  std::string clip;
  float pitch = 1;
  float volume = 1;  // source volume times the one-shot scale
  bool loop = false;
  bool muted = false;
  Ref<AudioSource> source;
  double time = 0;  // game time when it started
};

// The game-thread half of the mixer. It owns the voice slots' bookkeeping
// (which source plays what, the voice cap, clip lifetimes) and sends each
// change as a command to the VoiceMixer, which renders on the audio thread.
// A slot is known to be free again when the audio thread reports its
// generation done; until then its clip is kept alive here.
class AudioMixer : public EngineSystem {
 public:
  struct VoiceHandle {
    int slot = -1;
    uint32_t generation = 0;
  };

  explicit AudioMixer(AudioMixerSettings settings = {});
  ~AudioMixer() override;
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;
  // The mixer of the running game, or null.
  static AudioMixer* Current();

  // True when sound reaches a device; false for the null device (and the
  // fallback when no device could be opened).
  bool hasDevice() const { return _output.isOpen(); }

  // Used by AudioSource.
  VoiceHandle StartVoice(AudioSource& source, AudioClipPtr clip, float pitch, float scale,
                         bool loop, bool main);
  void StopVoice(VoiceHandle voice);
  void StopSource(uint32_t sourceId);
  void UpdateSource(uint32_t sourceId, float gain, float pitch);
  bool IsPlaying(VoiceHandle voice) const;
  bool IsSourcePlaying(uint32_t sourceId) const;
  int playingVoices() const;
  int voiceLimit() const { return _voices.voiceCount(); }
  // The player's sound volume, 0..1, over everything that plays.
  void SetMasterVolume(float volume) { _voices.SetMasterVolume(volume); }

  // Null device only: the sounds started so far, and an offline render of
  // the next `frames` mono frames of the mix (false with a real device).
  const std::vector<PlayedSound>& played() const { return _played; }
  void ClearPlayed() { _played.clear(); }
  // Null device only: the levels of everything the voices have played with
  // the frame time so far (after the limiter): the loudest sample, the root
  // mean square and the samples at full scale (|x| >= 0.999).
  struct Levels {
    float peak = 0;
    double sumSquares = 0;
    int64_t frames = 0;
    int64_t fullScale = 0;
    double rms() const {
      return frames > 0 ? std::sqrt(sumSquares / static_cast<double>(frames)) : 0;
    }
    // Counts `n` more mono samples in.
    void Add(const float* samples, size_t n) {
      for (size_t i = 0; i < n; ++i) {
        float a = std::fabs(samples[i]);
        peak = std::max(peak, a);
        sumSquares += static_cast<double>(a) * a;
        fullScale += a >= 0.999f;
      }
      frames += static_cast<int64_t>(n);
    }
  };
  const Levels& renderedLevels() const { return _rendered; }
  void ClearRenderedLevels() { _rendered = {}; }
  bool RenderOffline(float* out, int frames);

  // The device falls silent while the application is paused (in the background).
  void BeginFrame() override;
  void EndFrame() override;

 private:
  struct Slot {
    AudioClipPtr clip;
    uint32_t generation = 0;
    uint64_t order = 0;
    uint32_t source = 0;
    bool loop = false;
    bool stopped = false;
  };
  struct Retired {
    int slot;
    uint32_t generation;
    AudioClipPtr clip;
  };
  bool Done(int slot, uint32_t generation) const;
  bool SlotPlaying(int slot) const;
  int ChooseSlot();
  void ReleaseRetired();
  void Send(const VoiceCommand& c);

  AudioMixerSettings _settings;
  VoiceMixer _voices;
  SdlAudioOutput _output;
  std::vector<Slot> _slots;
  std::vector<Retired> _retired;
  std::vector<PlayedSound> _played;
  Levels _rendered;
  std::vector<float> _scratch;
  uint32_t _nextGeneration = 1;
  uint64_t _nextOrder = 1;
  double _pendingFrames = 0;
  AudioMixer* _previous = nullptr;
};

}  // namespace rubble
