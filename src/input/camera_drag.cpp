#include "input/camera_drag.h"

#include "input/input_process.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace rubble {

CameraDrag::CameraDrag() : _raycastHit(20) {}

void CameraDrag::Awake() {
  _camera = sceneObject()->GetComponent<Camera>();
  _input = sceneObject()->GetComponent<InputProcess>();
}

Vector3 CameraDrag::GetRaycastHitGroundPos() {
  Camera* cam = Camera::main();
  if (!cam) return _raycastHit[0].point;
  Ray ray = cam->ScreenPointToRay(Vector3(Input::mousePosition()));
  // Only the first entry is read: with no ground under the pointer it still
  // holds the last hit, so the drag simply holds still.
  Physics::RaycastNonAlloc(ray.origin, ray.direction, _raycastHit.data(), static_cast<int>(_raycastHit.size()),
                           1000, _raycastHitLayerMask, QueryTriggerInteraction::Ignore);
  return _raycastHit[0].point;
}

void CameraDrag::Update() {
  if (Input::GetMouseButtonUp(0)) _dragging = false;
  if (InputProcess* input = _input.Get(); input && input->IsProcessing()) return;
  Vector3 pointer(Input::mousePosition());
  if (Input::GetMouseButtonDown(0)) {
    _dragOrigin = GetRaycastHitGroundPos();
    _firstPressPos = pointer;
    _dragging = true;
  } else if (Input::GetMouseButton(0) && _dragging && Vector3::Distance(_firstPressPos, pointer) > minimumSwipe) {
    Vector3 hit = GetRaycastHitGroundPos();
    Vector3 wanted{_dragOrigin.x - hit.x, hit.y - _dragOrigin.y, _dragOrigin.z - hit.z};
    Vector3 move = RestrictMovementToBounds(wanted);
    CameraFollow(move);
    _dragOrigin = hit + move;
  }
}

Vector3 CameraDrag::RestrictMovementToBounds(Vector3 movePos) const {
  Collider* boundsCollider = _cameraBounds.Get();
  if (!boundsCollider) return movePos;
  Bounds b = boundsCollider->bounds();
  Vector3 p = transform()->position();
  if (movePos.x < 0 && p.x + movePos.x < b.Min().x)
    movePos.x = 0;
  else if (movePos.x > 0 && p.x + movePos.x > b.Max().x)
    movePos.x = 0;
  if (movePos.z < 0 && p.z + movePos.z < b.Min().z)
    movePos.z = 0;
  else if (movePos.z > 0 && p.z + movePos.z > b.Max().z)
    movePos.z = 0;
  return movePos;
}

void CameraDrag::CameraFollow(const Vector3& move) { transform()->Translate(move); }

}  // namespace rubble
