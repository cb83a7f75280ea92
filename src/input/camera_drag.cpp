#include "input/camera_drag.h"

#include "input/input_process.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace rubble {

bool CameraDrag::_invertDrag = false;
static const bool kInvertReset =
    Statics::Register(StaticLifetime::Run, [] { CameraDrag::_invertDrag = false; });

CameraDrag::CameraDrag() : _raycastHit(20) {}

void CameraDrag::Awake() {
  _camera = sceneObject()->GetComponent<Camera>();
  _input = sceneObject()->GetComponent<InputProcess>();
}

bool CameraDrag::GetRaycastHitGroundPos(Vector3& point) {
  Camera* cam = Camera::main();
  int hits = 0;
  if (cam) {
    Ray ray = cam->ScreenPointToRay(Vector3(Input::mousePosition()));
    hits = Physics::RaycastNonAlloc(ray.origin, ray.direction, _raycastHit.data(),
                                    static_cast<int>(_raycastHit.size()), 1000,
                                    _raycastHitLayerMask, QueryTriggerInteraction::Ignore);
  }
  // With no ground under the pointer the first entry still holds the last hit.
  point = _raycastHit[0].point;
  return hits > 0;
}

void CameraDrag::Update() {
  if (Input::GetMouseButtonUp(0)) _dragging = false;
  if (InputProcess* input = _input.Get(); input && input->IsProcessing()) return;
  // Two fingers pinch and pan through the camera zoom; this drag is one finger's.
  if (Input::gestureTouches() > 1) {
    _dragging = false;
    return;
  }
  Vector3 pointer(Input::mousePosition());
  if (Input::GetMouseButtonDown(0)) {
    GetRaycastHitGroundPos(_dragOrigin);
    _firstPressPos = pointer;
    _dragging = true;
  } else if (Input::GetMouseButton(0) && _dragging &&
             Vector3::Distance(_firstPressPos, pointer) > minimumSwipe) {
    Vector3 hit;
    // No ground under the finger: hold still. The stale last hit would repeat
    // the previous step every frame and run the camera away.
    if (!GetRaycastHitGroundPos(hit)) return;
    Vector3 wanted{_dragOrigin.x - hit.x, hit.y - _dragOrigin.y, _dragOrigin.z - hit.z};
    // A side view's drag surface stands upright, so its hits climb with the
    // finger; the view keeps its height and pans along the street only.
    if (Camera* cam = _camera.Get(); cam && cam->orthographic) wanted.y = 0;
    // Inverted, the camera follows the finger; either way the origin becomes
    // the ground point under the finger after the move.
    Vector3 move = RestrictMovementToBounds(_invertDrag ? -wanted : wanted);
    CameraFollow(move);
    _dragOrigin = hit + move;
  }
}

Vector3 CameraDrag::RestrictMovementToBounds(Vector3 movePos) const {
  Collider* boundsCollider = _cameraBounds.Get();
  if (!boundsCollider) return movePos;
  Bounds b = boundsCollider->bounds();
  Vector3 p = transform()->position();
  // A move is dropped whole when it would leave the box, never shortened.
  if ((movePos.x < 0 && p.x + movePos.x < b.Min().x) ||
      (movePos.x > 0 && p.x + movePos.x > b.Max().x))
    movePos.x = 0;
  if ((movePos.z < 0 && p.z + movePos.z < b.Min().z) ||
      (movePos.z > 0 && p.z + movePos.z > b.Max().z))
    movePos.z = 0;
  return movePos;
}

void CameraDrag::CameraFollow(const Vector3& move) {
  transform()->Translate(move);
}

}  // namespace rubble
