#pragma once
#include "platform/scene.h"

namespace rubble {

// Sinks an object `_depth` units into the ground over `_duration` seconds of
// game time, slowly at first, then removes it: how old rubble leaves.
class RubbleFade : public Behaviour {
 public:
  float _depth = 1;
  float _duration = 2.5f;
  void Start() override;
  void Update() override;

 private:
  double _startedAt = 0;
  Vector3 _from;
};

}  // namespace rubble
