#pragma once
#include <vector>

#include "weapons/framework/fire_weapon_base.h"

namespace rubble {

class Camera;

// A bomber that crosses the whole city level towards -x, rocking a little and
// spinning its propellers. Once it is within 15 units of the tapped x it
// drops a stick of bombs from the pool, the first after 0.5 s and then one
// every 0.3 s; it goes back to the pool when it has left the city behind.
// In the side view it enters and leaves out of sight in a lane in front of
// the buildings (FlightLane), its bombs drifting back onto the play plane as
// they fall; in the 3D city it crosses above the tapped point, coming in and
// going out just out of sight.
class BomberPlane : public FireWeaponBase {
 public:
  float _speed = 10;
  Vector3 _spawnPos{20, 26.5f, 0};
  std::vector<Ref<Transform>> _propellors;
  int _propellorLength = 0;
  Ref<Recyclable> _bomb;
  std::shared_ptr<const AudioClip> _sound;
  std::shared_ptr<const AudioClip> _dropSound;  // each bomb as it leaves the bay
  int _bombAmount = 5;
  float _bombCounter = 0.5f;
  Vector3 _targetPos;
  bool _dropBombs = false;
  int _currentBombAmount = 0;
  float _currentBombCounter = 0;
  // The side view: the plane is done once past this x, and enters and leaves
  // at least this far beyond the edges of the view.
  float _exitX = -30;
  float _offscreenMargin = 5;
  // The 3D city: the plane crosses this high above the tapped point, and
  // flies up to this many times faster while far from it (the view is wide
  // out there), easing to its speed within `_cruiseRange` of it.
  float _height3D = 16;
  float _cruiseFactor = 1;
  float _cruiseRange = 30;
  // Where the bombs leave the plane, below its centre.
  float _bayDrop = 0.6f;
  // The model, banked this far towards the side view's camera so the wings show.
  Ref<Transform> _model;
  float _sideViewBank = 0;

  void Awake() override;
  // The 3D city sees the planes from far off: drawn this much larger there.
  float _perspectiveScale = 1;

  void Initialise() override;
  void FixedUpdate() override;
  float ExitX() const { return _leaveAt; }
  bool OnPlayPlane() const { return _playPlane; }

 protected:
  void _FireWeapon2D(InputProcess* inputProcess) override;
  void _FireWeapon3D(InputProcess* inputProcess) override;

 private:
  void Launch(const Camera* camera);
  void DropBomb();
  float _leaveAt = -30;
  bool _playPlane = true;
};

}  // namespace rubble
