#pragma once
#include "weapons/framework/fire_weapon_base.h"

namespace rubble {

// A canister dropped from high above the tapped point. Once it has fallen
// below its burst height (or strikes something first) it bursts into
// bomblets from the pool, which scatter with random pushes and spin and then
// explode on their own. The saved record sets how many; the burst shows
// the weapon's explosion effect and plays its explosion sound.
class Clusterbomb : public FireWeaponBase {
 public:
  int BombsToSpawn = 0;
  Ref<Recyclable> _bombObject;
  int _bombsToSpawn = 12;
  // Side view: world heights of the drop and of the burst.
  float _dropHeight = 34;
  float _burstHeight = 26;
  // 3D city: heights above the tapped point.
  float _dropHeight3D = 20;
  float _burstHeight3D = 12;

  int DefaultBombToSpawn() const { return _bombsToSpawn; }
  // The height below which the current canister bursts.
  float BurstAt() const { return _burstAt; }
  bool Launched() const { return _launched; }

  // Registers how the "Clusterbomb" record gets its defaults.
  static void RegisterDefaults();

  void Initialise() override;
  void FireWeapon(InputProcess* inputProcess) override;
  void Update() override;
  void OnCollisionEnter(const Collision& collision) override;

 protected:
  void _FireWeapon2D(InputProcess* inputProcess) override;
  void _FireWeapon3D(InputProcess* inputProcess) override;

 private:
  void Launch(const Vector3& position, float burstAt);
  void Detonate();
  void FireBomb();
  float _burstAt = 26;
  bool _launched = false;
};

}  // namespace rubble
