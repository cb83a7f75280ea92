#pragma once
#include "platform/scene.h"

namespace rubble {

class Camera;
class PhysicsObject;

// Holds at most one picked prop for the input handler. A picked prop floats
// without gravity, cannot turn and lets everything pass through it (its
// collider is a trigger). While the pointer is down it follows the pointer:
// in a side view it goes where the pointer is on the buildings' plane, but
// never lower than the top of what lies under it; in the 3D view it hovers
// `kCarryHeight` over the surface the pointer shows. The height indicator
// marks where it would land: the indicator stands on that spot, its first
// child (the ring) scaled to the prop's footprint, its second (the drop
// line) stretched up to the prop. Released, the prop falls; a fast throw
// gets a small upward kick.
class MovePhysicsObjects {
 public:
  // How high a prop rides over the 3D city, so letting go drops it.
  static constexpr float kCarryHeight = 8;
  // Ray length of the pointer's casts.
  static constexpr float kReach = 1000;

  MovePhysicsObjects(rubble::Camera* camera, LayerMask moveableLayer, LayerMask selectableLayer,
                     float slerpQuaternionMultiplierOnPhysicsObject, float moveLerpMultiplier,
                     Transform* heightIndicator);

  float SlerpQuaternionMultiplierOnPhysicsObject = 5;
  float MoveLerpMultiplier = 1.5f;

  bool HasPickedPhysicsObject() const { return _selectedPhysicsObject.Get() != nullptr; }
  PhysicsObject* PickedPhysicsObject() const { return _selectedPhysicsObject.Get(); }
  // Picks `pickPhysicsObject`, releasing the one held so far.
  bool PickPhysicsObject(PhysicsObject* pickPhysicsObject);
  // Picks the prop under the pointer, if there is one.
  bool PickPhysicsObject();
  void ReleasePickedPhysicsObject();

  // Drives the picked prop towards the pointer (showing it and the indicator).
  void MovePhysicsObject();
  // The top of what lies under the picked prop's footprint at `startRayCastDownPos`:
  // the height the prop's middle would rest at.
  bool PositionSelectedPhysicsObject(const Vector3& startRayCastDownPos, Vector3& lerpTowardsPos);
  void Slerp90DegreesAngle();
  // The nearest multiple of 90 degrees; exactly halfway, the even multiple.
  static float SnapAngle(float degrees);
  // Hides the picked prop at the camera (while the pointer is over the interface).
  void UpdatePhysicsObjectToMousePosition();
  void ZeroVelocityOnSelectedPhysicsObject();
  bool IsPickedPhysicsObjectActive() const;
  // Takes the picked prop out of the world (dropped back onto the menu).
  void DestroyPickedPhysicsObject();
  void HideIndicator();

 private:
  void SetPickedPhysicsObject(PhysicsObject* p);
  // Where the picked prop should be for the pointer now, and the spot under it.
  bool Target(Vector3& target, Vector3& landing);
  void ShowIndicator(const Vector3& landing, float dropHeight);

  Ref<rubble::Camera> _camera;
  Ref<PhysicsObject> _selectedPhysicsObject;
  LayerMask _moveableLayer;
  LayerMask _selectableLayer;
  Ref<Transform> _heightIndicator;
};

}  // namespace rubble
