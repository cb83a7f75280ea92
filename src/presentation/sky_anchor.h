#pragma once
#include "platform/scene.h"

namespace rubble {

class Camera;

// Keeps a painted sky layer (a unit quad, child of the camera) over a part
// of the camera's view, whatever its size, field of view or aspect: the
// rectangle from `_min` to `_max` in viewport units (0..1, y up), `_distance`
// ahead. A square layer (a planet) keeps its shape: as tall as the
// rectangle, centred on it.
class SkyAnchor : public Behaviour {
 public:
  Ref<Camera> _camera;
  Vector2 _min{0, 0};
  Vector2 _max{1, 1};
  float _distance = 390;
  bool _square = false;

  void LateUpdate() override;
  // Places the layer now (also done every frame).
  void Place();
};

}  // namespace rubble
