#pragma once
#include "city/block_charge.h"
#include "weapons/framework/fire_weapon_base.h"

namespace rubble {

class FixedJoint;
struct RaycastHit;

// A charge that the player sticks where the tap's line of sight meets an
// object; it rides along with that object (a child of it, held by a fixed
// joint) until the detonate button or the shattering of its block sets it
// off. Its blast uses the saved C4 record; its effect grows with the radius.
class C4 : public FireWeaponBase, public BlockCharge {
 public:
  float _shakeAmount = 1;
  Ref<FixedJoint> _fj;
  bool _alive = true;
  std::shared_ptr<const AudioClip> _stickSound;
  // In the 3D city charges are seen from far off: drawn this much larger.
  float _perspectiveScale = 1;

  // Registers how the "C4" record gets its defaults.
  static void RegisterDefaults();

  void Initialise() override;
  void FireWeapon(InputProcess* inputProcess) override;
  void Detonate() override;
  bool Stuck() const { return _stuck; }

 protected:
  // The creation step: the joint on the charge's own object.
  void Awake() override;
  void _FireWeapon2D(InputProcess* inputProcess) override;
  void _FireWeapon3D(InputProcess* inputProcess) override;

 private:
  // Sticks to what `ray` meets on the charge's layers, or is destroyed.
  void StickAlong(const Vector3& origin, const Vector3& direction, float length);
  void Unstick();
  bool _stuck = false;
};

}  // namespace rubble
