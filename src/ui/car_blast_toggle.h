#pragma once
#include "platform/scene.h"

namespace rubble {

class Image;
class Text;

// The City page's switch for whether an exploding car blasts what is around
// it. It shows the saved choice each time its page opens and saves a change
// at once (Game.SetCarExplosionCauseDamage).
class CarBlastToggle : public Behaviour {
 public:
  Ref<Text> _label;
  Ref<Image> _background;
  Color _onColour{1, 0.62f, 0.2f, 1};
  Color _offColour{0.7f, 0.72f, 0.78f, 1};

  void OnEnable() override { Refresh(); }
  void Toggle();
  void Refresh();
};

}  // namespace rubble
