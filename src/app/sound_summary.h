#pragma once
#include <string>

namespace rubble {

class AudioMixer;

// One line of the end-of-run summary about what the run sounded like. With
// no device (headless, or no sound card) the mix was rendered as it would
// have been heard, so the line gives its loudest sample, its root mean
// square and how many samples reached full scale; with a device it says the
// levels were not measured.
std::string SoundSummary(const AudioMixer* mixer);

}  // namespace rubble
