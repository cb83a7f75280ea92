#pragma once
#include "platform/scene.h"

namespace rubble {

// Frames a side view once its size is chosen (ChangeResolution picks it
// from the screen's shape on creation): the view is widened by the city's
// `_viewScale`, so its tallest buildings stand clear of the buttons along
// the top, and the camera is raised or lowered so the ground's top sits at
// `_groundLine` of the screen's height, just above the weapon bar.
class ViewFraming : public Behaviour {
 public:
  float _viewScale = 1;
  float _groundTop = 0;      // world height of the ground's top
  float _groundLine = 0.2f;  // where it shows, from the bottom of the screen (0..1)

  void Start() override;
};

}  // namespace rubble
