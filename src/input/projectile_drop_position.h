#pragma once
#include "platform/scene.h"

namespace rubble {

// Marks the start point of the bombs; the input handler moves it on drags
// (which keep the depth it was placed at) and taps (which move it to above
// the tapped surface, in depth too). The input folder owns the static
// `Instance`.
class ProjectileDropPosition : public Behaviour {
 public:
  void Awake() override {
    _instance = this;
    _depth = transform()->position().z;
  }
  static ProjectileDropPosition* Instance() { return _instance.Get(); }
  // The depth the drags keep: where the scene placed the marker.
  float depth() const { return _depth; }

 private:
  static Ref<ProjectileDropPosition> _instance;
  float _depth = 0;
};

}  // namespace rubble
