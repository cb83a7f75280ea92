#pragma once
#include <memory>
#include <vector>

#include "platform/physics/raycast_hit.h"
#include "weapons/framework/fire_weapon_base.h"

namespace rubble {

class Animator;
class AudioClip;
class LineRenderer;
class Material;
class ParticleSystem;

// A giant that walks in from the right along the street behind the city,
// stops where the player tapped and, while its spines glow, breathes a beam
// that shatters every block along it and burns the rubble to nothing. Then
// it walks on out of the city to the left and goes back to the pool. Its
// clips drive the rest: each footstep (WalkShake) shakes the camera, thuds
// and raises dust under that foot; the beam clip switches the beam on and
// off (BeamState) and sends it walking again (ContinueWalking).
class Monster : public FireWeaponBase {
 public:
  // Units per second while far from the target; the walk clip's stride is
  // cut to it, so the planted feet do not slide.
  static constexpr float kWalkSpeed = 3.3f;
  Ref<ParticleSystem> _beam;
  std::vector<Ref<ParticleSystem>> _footDust;
  Ref<SceneObject> _monsterMesh;
  std::shared_ptr<const AudioClip> _footstep;
  std::shared_ptr<const AudioClip> _fire;
  std::shared_ptr<const AudioClip> _roar;  // as it plants its feet to fire
  Vector3 _target;
  Ref<Animator> _animator;
  std::shared_ptr<Material> _mat;
  bool _beamFiring = false;
  bool _playSound = false;
  float _delay = 0;
  std::vector<RaycastHit> _hits = std::vector<RaycastHit>(50);
  // The beam's glowing core, drawn from the mouth to the first thing the
  // beam meets while it fires. May be absent.
  Ref<LineRenderer> _beamCore;
  // Where the monster comes in on the tapped street of the 3D city, beyond
  // its east edge.
  float _entryX3D = 48;

  // Registers the methods its clips call.
  static void RegisterMethods();

  void Awake() override;
  void Initialise() override;
  void FixedUpdate() override;

  // Clip events.
  void BeamState();
  void ContinueWalking();
  void WalkShake(int footIndex);

 protected:
  void _FireWeapon2D(InputProcess* inputProcess) override;
  void _FireWeapon3D(InputProcess* inputProcess) override;

 private:
  void FireBeam();
  void DrawCore(float length);
};

}  // namespace rubble
