#pragma once
#include <vector>

#include "platform/audio.h"

namespace rubble::test {

// A clip holding one value throughout, so a mix reads back as sums of levels.
inline AudioClipPtr ConstantClip(const char* name, float value, int samples) {
  return AudioClip::Create(name, std::vector<float>(static_cast<size_t>(samples), value));
}

inline std::vector<float> Render(AudioMixer& mixer, int frames) {
  std::vector<float> out(static_cast<size_t>(frames));
  mixer.RenderOffline(out.data(), frames);
  return out;
}

}  // namespace rubble::test
