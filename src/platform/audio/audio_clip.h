#pragma once
#include <memory>
#include <string>
#include <vector>

namespace rubble {

// A mono sound: float samples in [-1, 1] at `frequency` samples per second.
// Clips are immutable once made and shared between sources and the mixer.
class AudioClip {
 public:
  static constexpr int DefaultFrequency = 48000;

  static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<float> samples,
                                                 int frequency = DefaultFrequency);

  const std::string& name() const { return _name; }
  const std::vector<float>& samples() const { return _samples; }
  int frequency() const { return _frequency; }
  int sampleCount() const { return static_cast<int>(_samples.size()); }
  // Length in seconds.
  float length() const {
    return static_cast<float>(_samples.size()) / static_cast<float>(_frequency);
  }

 private:
  AudioClip(std::string name, std::vector<float> samples, int frequency);
  std::string _name;
  std::vector<float> _samples;
  int _frequency;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace rubble
