/*
 * Turns queued commands into sound, one block per Render call. Each block first applies every
 * waiting command, then adds the active voices into the first channel, and last limits that sum,
 * applies the master volume and copies the result to all channels. However a voice ends, its
 * generation is published through _done, which tells the game thread that the slot and the clip
 * are free.
 */
#include "platform/audio/voice_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace rubble {

VoiceMixer::VoiceMixer(int voiceCount)
    : _voiceCount(voiceCount > 0 ? voiceCount : 1),
      _voices(static_cast<size_t>(_voiceCount)),
      _done(new std::atomic<uint32_t>[static_cast<size_t>(_voiceCount)]) {
  for (int i = 0; i < _voiceCount; ++i) _done[static_cast<size_t>(i)].store(0);
}

void VoiceMixer::Retarget(Voice& v) {
  float target = v.stopping ? 0.0f : v.scale * v.sourceGain;
  v.rampLeft = RampFrames;
  // The ramp starts from the current gain, so a change that arrives during another ramp bends it
  // without a jump.
  v.gainStep = (target - v.gain) / static_cast<float>(RampFrames);
}

void VoiceMixer::Finish(int slot) {
  Voice& v = _voices[static_cast<size_t>(slot)];
  v.active = false;
  v.clip = nullptr;
  // This store comes last: once the game thread sees the generation, it may free the clip.
  _done[static_cast<size_t>(slot)].store(v.generation, std::memory_order_release);
}

void VoiceMixer::Apply(const VoiceCommand& c) {
  switch (c.type) {
    case VoiceCommand::Type::Start: {
      if (c.slot >= _voiceCount) return;
      // Must come before the reset below, since it publishes the old voice's generation.
      if (_voices[c.slot].active) Finish(c.slot);  // replaced (voice cap)
      Voice& v = _voices[c.slot];
      v = Voice{};
      v.clip = c.clip;
      v.pitch = c.pitch;
      v.scale = c.scale;
      v.sourceGain = c.sourceGain;
      v.gain = c.scale * c.sourceGain;
      v.source = c.source;
      v.generation = c.generation;
      v.loop = c.loop;
      v.main = c.main;
      v.active = c.clip && c.clip->sampleCount() > 0;
      // An empty clip is done at once; otherwise its slot would never read as free.
      if (!v.active) _done[c.slot].store(c.generation, std::memory_order_release);
      break;
    }
    case VoiceCommand::Type::StopVoice: {
      if (c.slot >= _voiceCount) return;
      Voice& v = _voices[c.slot];
      if (v.active && v.generation == c.generation && !v.stopping) {
        v.stopping = true;
        Retarget(v);
      }
      break;
    }
    case VoiceCommand::Type::StopSource:
      for (Voice& v : _voices)
        if (v.active && v.source == c.source && !v.stopping) {
          v.stopping = true;
          Retarget(v);
        }
      break;
    case VoiceCommand::Type::SetSource:
      for (Voice& v : _voices)
        if (v.active && v.source == c.source) {
          v.sourceGain = c.sourceGain;
          if (v.main) v.pitch = c.pitch;
          // A fading voice keeps its ramp to zero; a new ramp would draw the fade out.
          if (!v.stopping) Retarget(v);
        }
      break;
  }
}

void VoiceMixer::Mix(Voice& v, int slot, float* out, int frames, int channels) {
  const float* data = v.clip->samples().data();
  const int count = v.clip->sampleCount();
  const double length = count;
  // Clip samples per output frame: at 48 kHz output, a 24000 Hz clip at pitch 2 moves 1 sample a
  // frame. Pitch 0 holds the voice in place.
  const double step =
      static_cast<double>(v.pitch > 0 ? v.pitch : 0) * v.clip->frequency() / OutputFrequency;
  for (int i = 0; i < frames; ++i) {
    int index = static_cast<int>(v.position);
    float frac = static_cast<float>(v.position - index);
    int next = index + 1;
    // A loop blends its last sample into its first; a one-shot holds its last.
    if (next >= count) next = v.loop ? 0 : count - 1;
    float s = data[index] + (data[next] - data[index]) * frac;
    out[i * channels] += s * v.gain;
    if (v.rampLeft > 0) {
      v.gain += v.gainStep;
      if (--v.rampLeft == 0) {
        // Set exactly, because the summed steps can be off by rounding.
        v.gain = v.stopping ? 0.0f : v.scale * v.sourceGain;
        if (v.stopping) {
          Finish(slot);
          return;
        }
      }
    }
    v.position += step;
    if (v.position >= length) {
      if (!v.loop) {
        Finish(slot);
        return;
      }
      // The overshoot is kept so the loop stays in time, even when a step exceeds the clip:
      // position 250 in 100 samples becomes 50.
      v.position = std::fmod(v.position, length);
    }
  }
}

void VoiceMixer::Render(float* out, int frames, int channels) {
  VoiceCommand c;
  while (_commands.Pop(c)) Apply(c);
  std::memset(out, 0, sizeof(float) * static_cast<size_t>(frames) * static_cast<size_t>(channels));
  for (int slot = 0; slot < _voiceCount; ++slot) {
    Voice& v = _voices[static_cast<size_t>(slot)];
    if (v.active) Mix(v, slot, out, frames, channels);
  }
  // The player's volume comes after the limiter, so the mix keeps its shape
  // at every volume; a change glides over the block instead of clicking.
  const float target = std::clamp(_masterTarget.load(std::memory_order_relaxed), 0.0f, 1.0f);
  const float step = frames > 0 ? (target - _master) / static_cast<float>(frames) : 0;
  for (int i = 0; i < frames; ++i) {
    _master += step;
    float s = _limiter.Process(out[i * channels]) * _master;
    for (int ch = 0; ch < channels; ++ch) out[i * channels + ch] = s;
  }
  // Drops the rounding left by the steps before the next block starts from here.
  _master = target;
}

}  // namespace rubble
