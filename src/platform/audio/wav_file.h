#pragma once
#include <string>

#include "platform/audio/audio_clip.h"

namespace rubble {

// Writes a clip as a 16-bit mono PCM WAV file, for listening to and
// inspecting synthesized sounds. Returns false with a reason on failure.
bool WriteWav(const AudioClip& clip, const std::string& path, std::string* error = nullptr);

}  // namespace rubble
