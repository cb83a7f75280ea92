#pragma once
#include "platform/scene.h"

namespace rubble {

// Shatters every intact storey block in the scene, lowest first.
void ShatterAllBlocks();

// A development aid (`--shatter-all`): waits until the city stands, then
// breaks every block once and switches itself off.
class ShatterAllOnce : public Behaviour {
 public:
  void Update() override;

 private:
  int _frames = 0;
};

}  // namespace rubble
