#pragma once
#include "platform/scene.h"

namespace rubble {

// Shrinks its UI object (never grows it) so that its rectangle fits the
// parent's height between a bottom and a top margin, canvas units. The
// object's bottom should sit on the bottom margin with its pivot there, so
// shrinking keeps it in place. Checked when it is shown and every frame
// while it is, so a turned or resized screen refits it.
class FitToParentHeight : public Behaviour {
 public:
  float _bottomMargin = 0;
  float _topMargin = 0;

  void OnEnable() override { Fit(); }
  void Update() override { Fit(); }
  void Fit();
};

}  // namespace rubble
