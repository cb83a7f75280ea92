#pragma once
#include "platform/scene.h"

namespace rubble {

class Renderer;

// The armed charge's status light: on for the first part of every period.
class C4Light : public Behaviour {
 public:
  Ref<Renderer> _light;
  float _period = 0.6f;
  float _onFraction = 0.35f;
  void Update() override;
};

}  // namespace rubble
