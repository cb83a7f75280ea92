#pragma once
#include <functional>
#include <vector>

#include "platform/scene.h"

namespace rubble {

// A weapon button: shows the customise icon when selected and opens the
// weapon's customisation panel on a second tap.
class UIWeapon : public Behaviour {
 public:
  bool CustomizationMenuShown = false;
  Ref<SceneObject> _customizationIcon;
  std::vector<std::function<void()>> _onActivateCustomizationMenu;

  void ActivateCustomizationMenu();
  bool IsShownCustomizationIcon() const;
  void ShowCustomizationIcon(bool show);
};

// Hides every customisation page at once.
class CustomizationPanel : public Behaviour {
 public:
  std::vector<Ref<SceneObject>> _panels;
  void HidePanels();
};

}  // namespace rubble
