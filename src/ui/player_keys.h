#pragma once
#include "platform/scene.h"

namespace rubble {

class Canvas;
class Menu;
class RectTransform;

// The player's shortcuts beside the menu: R rebuilds the city, the keys 1 to
// 9 and 0 pick the first ten weapons of the strip, the mouse wheel over the
// strip scrolls it, and H (or the pause menu's button) hides the whole
// interface for a clean picture until pressed again.
class PlayerKeys : public Behaviour {
 public:
  Ref<Menu> _menu;
  Ref<Canvas> _canvas;  // the interface that photo mode hides
  Ref<RectTransform> _strip;

  void Update() override;
  void TogglePhotoMode();
  bool InPhotoMode() const;
  static void RegisterMethods();
};

}  // namespace rubble
