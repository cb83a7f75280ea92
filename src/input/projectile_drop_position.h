#pragma once
#include "platform/scene.h"

namespace rubble {

// Marks the start point of the bombs; the input handler moves it on drags.
// The input folder owns the static `Instance`.
class ProjectileDropPosition : public Behaviour {
 public:
  void Awake() override { _instance = this; }
  static ProjectileDropPosition* Instance() { return _instance.Get(); }

 private:
  static Ref<ProjectileDropPosition> _instance;
};

}  // namespace rubble
