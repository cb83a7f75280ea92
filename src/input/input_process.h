#pragma once
#include <memory>

#include "platform/scene.h"

namespace rubble {

class Camera;
class Canvas;
class MovePhysicsObjects;
class PhysicsObject;
class SelectableWeapon;
class WeaponMenu;
struct RaycastHit;

// Turns the primary pointer into shots of the selected weapon: press, hold
// and release steps every frame; weapons that fire on release are aimed by a
// drag, which moves the bombs' drop position beside the press point. A prop
// taken from the menu, or pressed in the city, is held by the mover instead:
// it follows the pointer, drops where the pointer lets go (back into the
// menu when that is over the interface), and no weapon fires meanwhile.
class InputProcess : public Behaviour {
 public:
  Ref<SelectableWeapon> _projectile;
  Ref<rubble::Camera> _mainCamera;
  LayerMask _selectableLayers = LayerMask::All();
  LayerMask _moveableLayers;
  Ref<Canvas> _canvas;
  float _slerpQuaternionMultiplierOnPhysicsObject = 5;
  float _moveLerpMultiplier = 1.5f;
  Ref<Transform> _heightIndicator;
  Ref<WeaponMenu> _menu;
  int _weaponIndex = 0;
  bool _setWeapon = false;
  Vector2 _mouseDown;
  bool _mouseOverUI = false;
  // The pointer went down on the scene with an aimed weapon and is still
  // down: the drag aims, so the camera keeps still.
  bool _aiming = false;
  // A tap drops the bombs this high above the first surface under it (or
  // from above the side view's top edge) and this far back towards the eye.
  float _tapDropHeight = 30;
  float _tapDropBack = 8;
  // A bomb's size and a little more (contacts start just short of touching),
  // for the clear-line check.
  static constexpr float kTapDropRadius = 0.55f;
  std::unique_ptr<MovePhysicsObjects> _movePhysicsObject;

  InputProcess();
  ~InputProcess() override;
  void Awake() override;
  void Update() override;
  void SetProjectile(SelectableWeapon* projectile, int weaponIndex);
  rubble::Camera* Camera() const { return _mainCamera.Get(); }
  bool Raycast3D(RaycastHit& hit) const;
  bool IsProcessing() const;
  bool IsMouseOverUI() const;
  void PickPhysicsObject(PhysicsObject* pickPhysicsObject);

 private:
  // Holds, moves and drops a picked prop; true when the pointer was the prop's this frame.
  bool PropStep();
  void PressStep();
  void HoldStep();
  void ReleaseStep();
  void FireProjectile();
  // A shot fired on a tap starts where its fall onto the tapped surface is clear.
  void PlaceDropForTap();
};

}  // namespace rubble
