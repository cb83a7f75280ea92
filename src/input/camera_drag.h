#pragma once
#include <vector>

#include "platform/scene.h"

namespace rubble {

class Camera;
class Collider;
class InputProcess;
struct RaycastHit;

// Pans the camera by dragging on the ground: the touched ground point stays
// under the finger, within the box of the bounds collider.
class CameraDrag : public Behaviour {
 public:
  Vector3 _dragOrigin;
  Vector3 _firstPressPos;
  Ref<Camera> _camera;
  Ref<InputProcess> _input;
  std::vector<RaycastHit> _raycastHit;
  LayerMask _raycastHitLayerMask = LayerMask::Of({12});
  float minimumSwipe = 0.5f;
  Ref<Collider> _cameraBounds;
  bool _dragging = false;
  // The player's choice: the camera moves with the finger instead of the city.
  static bool _invertDrag;

  CameraDrag();
  void Awake() override;
  void Update() override;
  Vector3 RestrictMovementToBounds(Vector3 movePos) const;

 private:
  // The ground point under the pointer; false when the ray meets no ground.
  bool GetRaycastHitGroundPos(Vector3& point);
  void CameraFollow(const Vector3& move);
};

}  // namespace rubble
