#pragma once
#include "platform/scene.h"

namespace rubble {

class CharacterJoint;

// A cable held by one joint; a hard knock on any segment breaks it loose.
class Cable : public Behaviour {
 public:
  Ref<CharacterJoint> _jointToBreak;
  void TakeDamage();
};

}  // namespace rubble
