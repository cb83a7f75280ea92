#pragma once
#include "platform/scene.h"

namespace rubble {

// Camera shake from one global intensity: explosions add to it, it decays by
// 0.5 per second, and while positive the main camera jumps around its rest
// position in x and y. The presentation folder owns the static
// `_shakeIntensity`.
class ShakeManager : public Behaviour {
 public:
  static float _shakeIntensity;

  void Awake() override;
  void Update() override;
  static void ShakeCamera(float multiplier);

 private:
  static Vector3 _startPos;
};

}  // namespace rubble
