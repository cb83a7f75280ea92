#pragma once
#include "platform/scene.h"

namespace rubble {

class AudioSource;

// A weather's ambient loop (rain, wind, the city far off): its source plays
// while the weather's object is active and follows the sound switch, as the
// game's other sources do.
class AmbientSound : public Behaviour {
 public:
  Ref<AudioSource> _source;
  void Update() override;

 private:
  int _applied = -1;  // the sound switch last applied (-1: not yet)
};

}  // namespace rubble
