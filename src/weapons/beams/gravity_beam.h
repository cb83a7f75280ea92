#pragma once
#include <vector>

#include "platform/physics.h"
#include "weapons/framework/ammo_weapon_base.h"

namespace rubble {

class ParticleSystem;

// The scene's gravity beam (side views only): while held it follows the
// pointer and, after a short warm-up, every frame sweeps a sphere through the
// city's depth there and sets every body it touches moving towards itself.
class GravityBeam : public AmmoWeaponBase {
 public:
  Ref<ParticleSystem> _gravityBeam;
  LayerMask _selectableLayers;
  float _hitDelay = 0;
  std::vector<RaycastHit> _colliders;

  GravityBeam() : _colliders(200) {}
  static GravityBeam* Instance() { return _instance.Get(); }

  // Registers the beam's hold on the pointer.
  static void RegisterHold();

  void Awake() override;
  void Initialise() override {}
  void Activate(const Vector3& pos);
  void Deactivate();
  void PositionBeam(const Vector3& pos);
  bool IsActive() const;

 private:
  void FireBeam();
  static Ref<GravityBeam> _instance;
};

}  // namespace rubble
