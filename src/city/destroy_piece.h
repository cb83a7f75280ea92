#pragma once
#include "platform/scene.h"

namespace rubble {

// A trigger volume below the world that removes whatever falls in (cables spared).
class DestroyPiece : public Behaviour {
 public:
  int _cableLayer = Layers::Cable;
  void OnTriggerEnter(Collider* other) override;
};

}  // namespace rubble
