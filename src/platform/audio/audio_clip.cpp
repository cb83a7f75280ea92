/*
 * Builds immutable clips that can be had only as shared pointers to const.
 */
#include "platform/audio/audio_clip.h"

namespace rubble {

// A zero or negative frequency becomes DefaultFrequency, so length() never divides by zero.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency)
    : _name(std::move(name)),
      _samples(std::move(samples)),
      _frequency(frequency > 0 ? frequency : DefaultFrequency) {}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::vector<float> samples,
                                                   int frequency) {
  return std::shared_ptr<const AudioClip>(
      new AudioClip(std::move(name), std::move(samples), frequency));
}

}  // namespace rubble
