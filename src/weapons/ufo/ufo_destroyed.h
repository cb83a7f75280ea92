#pragma once
#include <vector>

#include "pool/gfx_effect.h"

namespace rubble {

// The pose of one part of the wreck as it was made.
struct UfoOriginalSetup {
  Vector3 Position;
  Vector3 LocalPosition;
  Quaternion Rotation;
  Quaternion LocalRotation;
};

// A saucer coming apart: a pooled effect whose parts fly off, put back
// together every time it is handed out.
class UfoDestroyed : public GfxEffect {
 public:
  std::vector<UfoOriginalSetup> _ufoOriginalTransform;
  // Speed the parts are thrown apart with on each hand-out; 0 lets them drop.
  float _scatterSpeed = 0;

  void Awake() override;
  void Initialise() override;
};

}  // namespace rubble
