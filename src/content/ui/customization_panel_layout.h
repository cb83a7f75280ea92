#pragma once
#include <vector>

#include "platform/scene.h"

namespace rubble {

class CustomizationPanel;
class FireWeaponBase;
class Menu;

struct CustomizationPages {
  CustomizationPanel* panels = nullptr;  // hides them all
  std::vector<SceneObject*> pages;       // parallel to the weapons; null: no panel
};

// A customisation page under the menu for every weapon with a row in the
// panel table, laid out for touch at the menu's 1920 x 1080 reference: a card
// above the weapon bar with the weapon's name, a close button, one line per
// value (caption, minus, value, plus; the buttons 104 units square), a line
// of colour buttons with their picker where the row has colours, and a
// reset button. Pages start hidden; before the first frame the colour rows
// keep the scene's authored colours and give it the stored ones.
CustomizationPages BuildCustomizationPages(Menu* menu, const std::vector<FireWeaponBase*>& weapons);

// Opens the page (closing any other page and menu window), or closes it when
// it is already open.
void ToggleCustomizationPage(Menu* menu, CustomizationPanel* panels, SceneObject* page);

}  // namespace rubble
