/*
 * Turns key presses and wheel turns into calls on the menu, and hides the interface by disabling
 * its canvas.
 */
#include "ui/player_keys.h"

#include "platform/input.h"
#include "platform/ui.h"
#include "ui/menu.h"

namespace rubble {
namespace {
// The position is the weapon index, so key 1 picks weapon 0 and key 0 picks weapon 9.
constexpr Key kWeaponKeys[] = {Key::Num1, Key::Num2, Key::Num3, Key::Num4, Key::Num5,
                               Key::Num6, Key::Num7, Key::Num8, Key::Num9, Key::Num0};
// A wheel notch moves the strip by about one button.
constexpr int kScrollPerNotch = 170;

}  // namespace

void PlayerKeys::Update() {
  if (Input::GetKeyDown(Key::H)) TogglePhotoMode();
  Menu* menu = _menu.Get();
  if (!menu) return;
  if (Input::GetKeyDown(Key::R)) menu->RebuildCity();
  for (int i = 0; i < 10; ++i)
    if (Input::GetKeyDown(kWeaponKeys[i]) && i < menu->WeaponCount()) menu->OnWeaponSelected(i);
  float notches = Input::mouseScrollDelta();
  // The hidden strip must not scroll in photo mode. Half a notch gives 0.5 * 170 = 85.
  if (notches != 0 && !InPhotoMode() && _strip &&
      _strip->ContainsScreenPoint(Input::mousePosition()))
    menu->ScrollWeapons(static_cast<int>(notches * kScrollPerNotch));
}

void PlayerKeys::TogglePhotoMode() {
  if (Canvas* canvas = _canvas.Get()) canvas->SetEnabled(!canvas->enabled());
}

// The canvas's own flag is the only record of photo mode; without a canvas it reads as off.
bool PlayerKeys::InPhotoMode() const {
  Canvas* canvas = _canvas.Get();
  return canvas && !canvas->enabled();
}

void PlayerKeys::RegisterMethods() {
  MethodRegistry::Register<PlayerKeys>("TogglePhotoMode", &PlayerKeys::TogglePhotoMode);
}

}  // namespace rubble
