#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/peak_limiter.h"
#include "platform/audio/spsc_queue.h"

namespace rubble {

// What the game thread asks of the voices. Plain data: it crosses threads
// through a lock-free queue.
struct VoiceCommand {
  enum class Type : uint8_t { Start, StopSource, StopVoice, SetSource };
  Type type = Type::Start;
  bool loop = false;
  bool main = false;  // the source's Play() voice: follows the source's pitch
  uint16_t slot = 0;
  uint32_t generation = 0;
  uint32_t source = 0;
  const AudioClip* clip = nullptr;  // kept alive by the game thread until the slot is released
  float pitch = 1;
  float scale = 1;       // one-shot volume scale
  float sourceGain = 1;  // source volume, 0 when muted
};

// The audio-thread half of the mixer: a fixed table of voices, rendered by
// linear-interpolation resampling into an output block. Commands are drained
// at the start of every block. Nothing here allocates or locks after
// construction. When a voice in slot k ends or is replaced, done(k) is set to
// its generation so the game thread knows the slot and its clip are free.
class VoiceMixer {
 public:
  static constexpr int OutputFrequency = 48000;
  // Gain changes (mute, volume, stop) are ramped over this many frames to avoid clicks.
  static constexpr int RampFrames = 256;

  explicit VoiceMixer(int voiceCount);

  // Game thread.
  bool Push(const VoiceCommand& c) { return _commands.Push(c); }
  uint32_t done(int slot) const {
    return _done[static_cast<size_t>(slot)].load(std::memory_order_acquire);
  }
  int voiceCount() const { return _voiceCount; }
  // The player's volume over the whole mix (0..1), ramped over a block.
  void SetMasterVolume(float volume) { _masterTarget.store(volume, std::memory_order_relaxed); }

  // Audio thread (or the game thread for the null device): mixes `frames`
  // frames into `out`, the same sample on each of `channels` interleaved channels.
  void Render(float* out, int frames, int channels);

 private:
  struct Voice {
    const AudioClip* clip = nullptr;
    double position = 0;
    float pitch = 1;
    float scale = 1;
    float sourceGain = 1;
    float gain = 0;  // current, ramps towards scale * sourceGain (or 0 when stopping)
    float gainStep = 0;
    int rampLeft = 0;
    uint32_t source = 0;
    uint32_t generation = 0;
    bool loop = false;
    bool main = false;
    bool stopping = false;
    bool active = false;
  };
  void Apply(const VoiceCommand& c);
  void Retarget(Voice& v);
  void Finish(int slot);
  void Mix(Voice& v, int slot, float* out, int frames, int channels);

  int _voiceCount;
  std::vector<Voice> _voices;
  std::unique_ptr<std::atomic<uint32_t>[]> _done;
  SpscQueue<VoiceCommand, 1024> _commands;
  // A pile of explosions is held under full scale, glidingly.
  PeakLimiter _limiter{OutputFrequency};
  std::atomic<float> _masterTarget{1};
  float _master = 1;  // audio thread
};

}  // namespace rubble
