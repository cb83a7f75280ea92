#pragma once
#include "platform/scene.h"

namespace rubble {

// Camera shake from one global intensity: explosions add to it, it decays by
// 0.5 per second, and while positive the main camera jumps around where it
// rests in x and y. The rest is wherever the camera is, less the last jump,
// so a drag or a zoom during a shake is kept; when the shaking ends the
// camera settles back on its rest. The presentation folder owns the static
// `_shakeIntensity`.
class ShakeManager : public Behaviour {
 public:
  static float _shakeIntensity;
  // The player's camera shake setting: 0 off, 0.4 gentle, 1 full (kept for the run).
  static float _playerShake;

  void Awake() override;
  void Update() override;
  static void ShakeCamera(float multiplier);

  // The jump of the last shake, which the next one replaces.
  static Vector3 _shakeOffset;
};

}  // namespace rubble
