#pragma once
#include "platform/scene.h"

namespace rubble {

class Recyclable;

// A trigger volume at the edge of the play area: rubble that flies out that
// far is taken away in a puff of dust instead of tumbling on out of reach.
// Only pieces (the piece layer) go; a puff plays at most once per `_puffGap`
// seconds, so a spray of pieces makes one cloud.
class DebrisEdge : public Behaviour {
 public:
  Ref<Recyclable> _dustPrefab;
  float _puffGap = 0.15f;
  void OnTriggerEnter(Collider* other) override;

 private:
  double _lastPuff = -1e9;
};

}  // namespace rubble
