#pragma once
#include "platform/scene.h"

namespace rubble {

// Destroys its object `_lifetime` seconds after it is made: for the few
// effects that are instantiated anew instead of pooled (a wreck's debris).
class DestroyAfter : public Behaviour {
 public:
  float _lifetime = 5;

  void Start() override;

 private:
  void Expire();
};

}  // namespace rubble
