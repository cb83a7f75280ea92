/*
 * Folds wheel notches and finger spacing into one factor, _zoom, and sets the camera's size or
 * field of view from the framing stored in Awake. SetZoom, the wheel and the pinch all go through
 * SetZoomAt, which clamps the factor before Apply uses it. A CameraDrag on the same object, when
 * there is one, limits the sideways moves.
 */
#include "input/camera_zoom.h"

#include <algorithm>
#include <cmath>

#include "input/camera_drag.h"
#include "input/input_process.h"
#include "platform/application.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace rubble {

void CameraZoom::Awake() {
  _camera = sceneObject()->GetComponent<Camera>();
  _drag = sceneObject()->GetComponent<CameraDrag>();
  _input = sceneObject()->GetComponent<InputProcess>();
  if (Camera* cam = _camera.Get()) {
    _baseSize = cam->orthographicSize;
    _baseFov = cam->fieldOfView;
    _baseBottom = transform()->position().y - cam->orthographicSize;
    // Fraction of the view's height from its bottom edge to the street. It is worked out only
    // here, so _streetHeight must be set before Awake; while that is NaN this is NaN too, and
    // Apply takes the branch that does not read it.
    _streetRow = (_streetHeight - _baseBottom) / (2 * cam->orthographicSize);
  }
}

void CameraZoom::SetZoom(float zoom) {
  SetZoomAt(zoom,
            {static_cast<float>(Screen::width()) / 2, static_cast<float>(Screen::height()) / 2});
}

void CameraZoom::SetZoomAt(float zoom, Vector2 screen) {
  _zoom = std::clamp(zoom, _minZoom, _maxZoom);
  Apply(screen);
}

void CameraZoom::Apply(Vector2 focus) {
  Camera* cam = _camera.Get();
  if (!cam) return;
  if (!cam->orthographic) {
    cam->fieldOfView = _baseFov * _zoom;
    return;
  }
  // The world point under the focus stays under it...
  Vector3 before = cam->ScreenToWorldPoint({focus.x, focus.y, 0});
  // New size over current size, so it must be read before the size changes. With the focus at x
  // 10, the camera at 0 and a scale of 0.8, the camera moves by 2 and the focus, now 8 away, is
  // still at 10.
  float scale = _baseSize * _zoom / cam->orthographicSize;
  cam->orthographicSize = _baseSize * _zoom;
  Vector3 p = transform()->position();
  Vector3 move{(before.x - p.x) * (1 - scale), 0, 0};
  if (CameraDrag* drag = _drag.Get()) move = drag->RestrictMovementToBounds(move);
  float size = cam->orthographicSize;
  float y;
  if (std::isnan(_streetHeight)) {
    // ...but the view never reaches below the framed bottom, nor, zoomed in,
    // above the framed top.
    y = before.y + (p.y - before.y) * scale;
    // With the bottom at 0 and a base size of 10, size 5 allows y from 5 to 15. At size 12 highest
    // (8) falls below lowest (12); the max then pins y to 12 and keeps the clamp's range valid.
    float lowest = _baseBottom + size, highest = _baseBottom + 2 * _baseSize - size;
    y = std::clamp(y, lowest, std::max(lowest, highest));
  } else {
    // ...in x; the street keeps its row on screen.
    y = _streetHeight + size * (1 - 2 * _streetRow);
  }
  transform()->SetPosition({p.x + move.x, y, p.z});
}

void CameraZoom::LateUpdate() {
  // The wheel over the interface belongs to the interface (the strip scrolls).
  float notches = Input::mouseScrollDelta();
  InputProcess* input = _input.Get();
  if (notches != 0 && !(input && input->IsMouseOverUI()))
    SetZoomAt(_zoom * std::pow(_wheelStep, -notches), Input::mousePosition());
  TwoFingers();
}

void CameraZoom::TwoFingers() {
  if (Input::touchCount() < 2) {
    _pinching = false;
    return;
  }
  Vector2 a = Input::GetTouch(0).position, b = Input::GetTouch(1).position;
  Vector2 middle = (a + b) * 0.5f;
  // At least one pixel, as the distance is a divisor below.
  float distance = std::max(Vector2::Distance(a, b), 1.0f);
  // The first frame of a pinch only records where the fingers are; zooming and panning need a
  // previous frame to compare with.
  if (!_pinching) {
    _pinching = true;
    _pinchDistance = distance;
    _pinchMiddle = middle;
    return;
  }
  // Spreading the fingers from 100 to 200 pixels halves the factor. The zoom comes before the pan,
  // so both points below are measured in the new view.
  SetZoomAt(_zoom * _pinchDistance / distance, middle);
  Camera* cam = _camera.Get();
  if (cam) {
    // The world slides with the fingers' middle: the camera moves against it.
    Vector3 move;
    if (cam->orthographic) {
      Vector3 from = cam->ScreenToWorldPoint({_pinchMiddle.x, _pinchMiddle.y, 0});
      Vector3 to = cam->ScreenToWorldPoint({middle.x, middle.y, 0});
      move = {from.x - to.x, 0, 0};
    } else {
      RaycastHit hitFrom, hitTo;
      Ray rFrom = cam->ScreenPointToRay({_pinchMiddle.x, _pinchMiddle.y, 0});
      Ray rTo = cam->ScreenPointToRay({middle.x, middle.y, 0});
      LayerMask ground = LayerMask::Of({Layers::Ground});
      // Both rays must meet the ground, or the frame pans nothing.
      if (Physics::Raycast(rFrom.origin, rFrom.direction, hitFrom, 1000, ground) &&
          Physics::Raycast(rTo.origin, rTo.direction, hitTo, 1000, ground))
        move = {hitFrom.point.x - hitTo.point.x, 0, hitFrom.point.z - hitTo.point.z};
    }
    if (CameraDrag* drag = _drag.Get()) move = drag->RestrictMovementToBounds(move);
    transform()->SetPosition(transform()->position() + move);
  }
  _pinchDistance = distance;
  _pinchMiddle = middle;
}

}  // namespace rubble
