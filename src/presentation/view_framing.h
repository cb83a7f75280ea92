#pragma once
#include "platform/scene.h"

namespace rubble {

// Frames a side view on creation, after ChangeResolution has picked its size
// from the screen's shape (and before the zoom takes the framing as its
// own; the scene adds them in that order): the view is widened by the city's
// `_viewScale`, so its tallest buildings stand clear of the buttons along
// the top, and the camera is raised or lowered so the ground's top sits at
// `_groundLine` of the screen's height, just above the weapon bar.
class ViewFraming : public Behaviour {
 public:
  float _viewScale = 1;
  float _groundTop = 0;      // world height of the ground's top
  float _groundLine = 0.2f;  // where it shows, from the bottom of the screen (0..1)

  void Awake() override;
};

}  // namespace rubble
