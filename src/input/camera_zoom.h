#pragma once
#include <limits>

#include "platform/scene.h"

namespace rubble {

class Camera;
class CameraDrag;
class InputProcess;

// Zooms the camera with the mouse wheel and a two-finger pinch, and pans it
// with two fingers, in both camera kinds. A side view (orthographic) zooms by
// its height about the pointer's (or the fingers' middle's) x, keeping the
// street at its place on screen, so the ground never slips under the weapon
// bar; the 3D city zooms by its field of view. The zoom stays within
// [_minZoom, _maxZoom] of the framing the scene gave the camera, so the city
// never leaves the view; two-finger pans keep to the camera drag's bounds.
class CameraZoom : public Behaviour {
 public:
  float _minZoom = 0.4f;     // closest: 40 % of the authored view
  float _maxZoom = 1.25f;    // farthest
  float _wheelStep = 1.15f;  // one notch
  // The street's world height in a side view, kept at its screen row; NaN
  // zooms about the pointer in height too.
  float _streetHeight = std::numeric_limits<float>::quiet_NaN();

  void Awake() override;
  void LateUpdate() override;

  float zoom() const { return _zoom; }
  // Sets the zoom (clamped to the bounds) and applies it.
  void SetZoom(float zoom);
  // The same about a screen point, which keeps its place in a side view.
  void SetZoomAt(float zoom, Vector2 screen);

 private:
  void Apply(Vector2 focus);
  void TwoFingers();
  Ref<Camera> _camera;
  Ref<CameraDrag> _drag;
  Ref<InputProcess> _input;
  float _baseSize = 0, _baseFov = 0, _baseBottom = 0;
  float _streetRow = 0;  // the street's screen height, as a fraction
  float _zoom = 1;
  bool _pinching = false;
  float _pinchDistance = 0;
  Vector2 _pinchMiddle;
};

}  // namespace rubble
