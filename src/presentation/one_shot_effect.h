#pragma once
#include <memory>

#include "platform/scene.h"

namespace rubble {

class AudioClip;

// A plain (not pooled) effect, such as a prop breaking: its particle systems
// play as it appears, it plays its sound through the audio controller (so
// the sound toggle holds), adds its shake, and removes itself after
// `_lifetime` seconds.
class OneShotEffect : public Behaviour {
 public:
  std::shared_ptr<const AudioClip> _sound;
  float _shakeAmount = 0;
  float _lifetime = 4;

  void Start() override;

 private:
  void Remove();
};

}  // namespace rubble
