#pragma once
#include <vector>

#include "pool/recyclable.h"

namespace rubble {

class ParticleSystem;

// A pooled particle effect (explosion, dust, debris, fire) that restarts its
// particle systems on every hand-out and returns itself to the pool after
// `_timeBeforeRecycle` seconds (plus `_delayBeforeCallRecyle` to let the
// particles fade).
class GfxEffect : public Recyclable {
 public:
  float _timeBeforeRecycle = 5;
  float _delayBeforeCallRecyle = -1;
  std::vector<Ref<ParticleSystem>> _particleSystems;
  Vector3 _localScale{1, 1, 1};

  void Awake() override;
  void Initialise() override;
  void Recycle() override;
  void CallBaseRecycle();
};

}  // namespace rubble
