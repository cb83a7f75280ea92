#pragma once
#include <memory>
#include <vector>

#include "platform/time.h"
#include "weapons/framework/fire_weapon_base.h"

namespace rubble {

class AudioClip;
class Collider;
class ParticleSystem;

// Shakes the city for a few seconds: every body found in a sphere around the
// weapon (which the pool hands out at the world origin) gets random
// horizontal pushes that grow towards the end strength, and the main camera
// jumps around its rest position with a growing amplitude. Where the player
// tapped makes no difference. At the end the camera stands exactly where it
// stood when the first of the running quakes began, whatever the shake or a
// drag did meanwhile, and the weapon goes back to the pool.
class EarthQuake : public FireWeaponBase {
 public:
  float _startEarthQuakePower = 0.5f;
  float _endEarthQuakePower = 2;
  float StartEarthquakePower = 0;
  float EndEarthquakePower = 0;
  float _earthQuakeTime = 5;
  float _effectDistance = 10;
  LayerMask _effectMask;
  float _cameraStartShakePower = 0.5f;
  float _cameraEndShakePower = 2;
  std::shared_ptr<const AudioClip> _sound;
  std::vector<Ref<Collider>> _overlappedColliders;
  Ref<InputProcess> _inputProcess;
  // Dust rising along the ground while the quake runs; moved down onto the
  // ground under the weapon when a quake starts. May be absent.
  Ref<ParticleSystem> _dust;

  float DefaultStartEarthquakePower() const { return _startEarthQuakePower; }
  float DefaultEndEarthquakePower() const { return _endEarthQuakePower; }

  // Registers how the "EarthQuake" record gets its defaults.
  static void RegisterDefaults();
  // Quakes running in this scene, and where the camera goes back to after
  // the last of them.
  static int RunningQuakes() { return _runningQuakes; }

  void Initialise() override {}
  void FireWeapon(InputProcess* inputProcess) override;
  void OnDisable() override;

 protected:
  void _FireWeapon2D(InputProcess* inputProcess) override;
  void _FireWeapon3D(InputProcess* inputProcess) override;

 private:
  void StartQuake(InputProcess* inputProcess);
  Routine Quake();
  void EndQuake(Transform* cameraTransform);
  void PlaceDust();

  bool _quaking = false;
  std::vector<Collider*> _found;
  static int _runningQuakes;
  static Vector3 _cameraRest;
  static Ref<Transform> _restCamera;
  static const bool kStatics;
};

}  // namespace rubble
