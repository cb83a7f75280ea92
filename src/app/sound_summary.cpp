/*
 * Formats the levels a mixer gathered while rendering without a device as one line of text, with a
 * fixed line instead when there is no mixer or when a device played the sound.
 */
#include "app/sound_summary.h"

#include <cstdio>

#include "platform/audio.h"

namespace rubble {

std::string SoundSummary(const AudioMixer* mixer) {
  if (!mixer) return "sound: none\n";
  if (mixer->hasDevice()) return "sound: played on the device, levels not measured\n";
  const AudioMixer::Levels& l = mixer->renderedLevels();
  char line[160];
  std::snprintf(line, sizeof line,
                "sound: %.1f s  peak %.4f  rms %.4f  samples at full scale %lld\n",
                static_cast<double>(l.frames) / VoiceMixer::OutputFrequency,
                static_cast<double>(l.peak), l.rms(), static_cast<long long>(l.fullScale));
  return line;
}

}  // namespace rubble
