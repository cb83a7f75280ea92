#pragma once
#include <memory>
#include <vector>

#include "platform/scene.h"

namespace rubble {

class AudioClip;
class Material;
class ParticleSystem;

// Standing water that things fall into: a fast body splashes (the splash
// effect at the surface and one of the splash sounds), and every body in the
// water is held back by heavy drag until it leaves. Devices whose shaders are
// too simple get the plain fallback material.
class Water : public Behaviour {
 public:
  std::shared_ptr<Material> _fallbackWaterMaterial;
  Ref<ParticleSystem> _splash;
  std::vector<std::shared_ptr<const AudioClip>> _splashSounds;

  static constexpr int kMinShaderLevel = 30;
  static constexpr float kSplashSpeed = 5;
  static constexpr float kSurface = 13;  // the height a splash rises from
  static constexpr float kWaterDrag = 5;

  void Awake() override;
  void OnTriggerEnter(Collider* other) override;
  void OnTriggerExit(Collider* other) override;
};

}  // namespace rubble
