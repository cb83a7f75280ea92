#pragma once
#include <string>
#include <vector>

#include "content/sounds/sound_names.h"
#include "platform/audio/audio_clip.h"

namespace rubble {

// Every sound of the game, synthesized on first request and kept for the
// run (no sound files). Get(sounds::BigExplosion) returns the shared clip,
// or null for an unknown name. Preload builds them all, for scene start.
class SoundLibrary {
 public:
  static AudioClipPtr Get(const std::string& name);
  static void Preload();
  static bool IsLoop(const std::string& name);
  static std::vector<std::string> Names();
};

}  // namespace rubble
