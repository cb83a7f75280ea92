#pragma once
#include "platform/scene.h"

namespace rubble {

class Text;

// The figures of the stats output on screen, toggled by the Tab key: frame,
// physics, script and render times, bodies, rubble and draw counts.
class StatsOverlay : public Behaviour {
 public:
  Ref<Text> _text;
  void Update() override;

 private:
  bool _shown = false;
  float _refresh = 0;
};

// Adds the overlay to a canvas (hidden until Tab is pressed).
void AddStatsOverlay(Transform* canvas);

}  // namespace rubble
