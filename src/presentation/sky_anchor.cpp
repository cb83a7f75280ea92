/*
 * Recomputes a layer's local position and scale from the camera's current view, so changes of size
 * or aspect are followed.
 */
#include "presentation/sky_anchor.h"

#include <cmath>

#include "platform/render.h"

namespace rubble {

void SkyAnchor::LateUpdate() {
  Place();
}

void SkyAnchor::Place() {
  Camera* cam = _camera.Get();
  if (!cam) return;
  // Half the view's height at `_distance`; in perspective it grows with the distance.
  float halfHeight = cam->orthographic
                         ? cam->orthographicSize
                         : _distance * std::tan(0.5f * cam->fieldOfView * Mathf::Deg2Rad);
  float halfWidth = halfHeight * cam->aspect();
  auto at = [&](const Vector2& v) {
    // Viewport 0..1 becomes an offset from the view's centre: x = 0.75 with a half width of 10
    // gives 5.
    return Vector2{(v.x * 2 - 1) * halfWidth, (v.y * 2 - 1) * halfHeight};
  };
  Vector2 lo = at(_min), hi = at(_max), centre = (lo + hi) * 0.5f, size = hi - lo;
  if (_square) size.x = size.y;
  transform()->SetLocalPosition({centre.x, centre.y, _distance});
  transform()->SetLocalRotation(Quaternion::Identity());
  transform()->SetLocalScale({size.x, size.y, 1});
}

}  // namespace rubble
