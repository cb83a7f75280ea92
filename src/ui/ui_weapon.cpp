/*
 * Runs the customise callbacks of a weapon button, switches its icon, and hides a set of panel
 * pages.
 */
#include "ui/ui_weapon.h"

namespace rubble {

void UIWeapon::ActivateCustomizationMenu() {
  for (auto& fn : _onActivateCustomizationMenu)
    if (fn) fn();
  // Set last, so a callback that reads the flag still sees its earlier value.
  CustomizationMenuShown = true;
}

bool UIWeapon::IsShownCustomizationIcon() const {
  SceneObject* icon = _customizationIcon.Get();
  return icon && icon->activeSelf();
}

void UIWeapon::ShowCustomizationIcon(bool show) {
  if (SceneObject* icon = _customizationIcon.Get()) icon->SetActive(show);
}

void CustomizationPanel::HidePanels() {
  for (auto& p : _panels)
    if (SceneObject* o = p.Get()) o->SetActive(false);
}

}  // namespace rubble
