#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace rubble {

// How loud each sound of the game reaches the speakers: played alone at full
// volume through the voices and the limiter of the mix (one-shots to their
// end, loops for three seconds), without a device.
struct SoundLevel {
  std::string name;
  bool loop = false;
  float seconds = 0;
  float peak = 0;
  double rms = 0;
  int64_t fullScale = 0;  // samples with |x| >= 0.999
};

std::vector<SoundLevel> MeasureSoundLevels();

// The same as a table, one sound a line, for `rubble --sound-levels`.
std::string SoundLevelsTable(const std::vector<SoundLevel>& levels);

}  // namespace rubble
