/*
 * Plays each library sound through its own mixer and records how loud it comes out.
 * MeasureSoundLevels walks the library's names in order and passes each clip to Measure, which
 * renders it block by block into a running tally. SoundLevelsTable then only formats those
 * results. Measuring also synthesizes any sound not yet cached.
 */
#include "content/sounds/sound_levels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/sounds/sound_library.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/voice_mixer.h"

namespace rubble {
namespace {

constexpr float LoopSeconds = 3;
constexpr int Block = 512;

SoundLevel Measure(const std::string& name, const AudioClip& clip, bool loop) {
  // A fresh mix per sound, so each is heard alone with the limiter at rest.
  VoiceMixer voices(4);
  VoiceCommand start;
  start.loop = loop;
  start.main = loop;
  start.generation = 1;
  start.source = 1;
  start.clip = &clip;
  voices.Push(start);
  SoundLevel l;
  l.name = name;
  l.loop = loop;
  l.seconds = loop ? LoopSeconds : clip.length();
  // Resampled to the output rate, and a little longer for the limiter's tail.
  const int64_t frames =
      static_cast<int64_t>(std::ceil(l.seconds * VoiceMixer::OutputFrequency)) + Block;
  std::vector<float> out(Block);
  AudioMixer::Levels levels;
  // Whole blocks are rendered, so up to 511 frames beyond the target also count towards the RMS.
  while (levels.frames < frames) {
    voices.Render(out.data(), Block, 1);
    levels.Add(out.data(), out.size());
  }
  l.peak = levels.peak;
  l.rms = levels.rms();
  l.fullScale = levels.fullScale;
  return l;
}

}  // namespace

std::vector<SoundLevel> MeasureSoundLevels() {
  std::vector<SoundLevel> levels;
  for (const std::string& name : SoundLibrary::Names())
    if (AudioClipPtr clip = SoundLibrary::Get(name))
      levels.push_back(Measure(name, *clip, SoundLibrary::IsLoop(name)));
  return levels;
}

std::string SoundLevelsTable(const std::vector<SoundLevel>& levels) {
  std::string out = "sound                 kind     seconds    peak     rms  full-scale\n";
  char line[128];
  for (const SoundLevel& l : levels) {
    // Names are padded to 21 characters to sit under the header, so a width changed here must
    // change there too.
    std::snprintf(line, sizeof line, "%-21s %-8s %7.2f  %6.4f  %6.4f  %lld\n", l.name.c_str(),
                  l.loop ? "loop" : "one-shot", static_cast<double>(l.seconds),
                  static_cast<double>(l.peak), l.rms, static_cast<long long>(l.fullScale));
    out += line;
  }
  return out;
}

}  // namespace rubble
