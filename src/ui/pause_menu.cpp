/*
 * Switches between the pause page and the settings page and holds the world paused while either
 * shows. Open remembers whether the player had paused already, and Resume puts that state back.
 * Whether the menu is open is read from the two pages themselves, so no separate flag has to be
 * kept in step.
 */
#include "ui/pause_menu.h"

#include "game/time_controls.h"
#include "ui/confirm_dialog.h"
#include "ui/menu.h"
#include "ui/player_keys.h"

namespace rubble {

void PauseMenu::Open() {
  // A second Open would record the menu's own pause as the player's, and Resume would then leave
  // the world stopped.
  if (IsOpen()) return;
  _wasPaused = TimeControls::IsPausedByPlayer();
  TimeControls::SetPaused(true);
  if (Menu* menu = _menu.Get()) menu->HideAllMenus();
  if (SceneObject* page = _page.Get()) {
    // Over the rest of the interface, whatever was added after it.
    if (Transform* parent = page->transform()->parent())
      page->transform()->SetSiblingIndex(parent->childCount() - 1);
    page->SetActive(true);
  }
}

void PauseMenu::Close() {
  if (SceneObject* page = _page.Get()) page->SetActive(false);
  if (SceneObject* settings = _settingsPage.Get()) settings->SetActive(false);
}

void PauseMenu::Resume() {
  // Without this check a call on a closed menu would apply an old _wasPaused.
  if (!IsOpen()) return;
  Close();
  TimeControls::SetPaused(_wasPaused);
}

void PauseMenu::Rebuild() {
  Close();
  // Unlike Resume, this ignores _wasPaused, so the rebuilt city runs even if the player had paused
  // before.
  TimeControls::SetPaused(false);
  if (Menu* menu = _menu.Get()) menu->RebuildCity();
}

void PauseMenu::OpenSettings() {
  // The page hides but the world stays paused, as IsOpen also counts the settings page.
  if (SceneObject* page = _page.Get()) page->SetActive(false);
  if (SceneObject* settings = _settingsPage.Get()) {
    if (Transform* parent = settings->transform()->parent())
      settings->transform()->SetSiblingIndex(parent->childCount() - 1);
    settings->SetActive(true);
  }
}

void PauseMenu::CloseSettings() {
  if (SceneObject* settings = _settingsPage.Get()) settings->SetActive(false);
  if (SceneObject* page = _page.Get()) page->SetActive(true);
}

void PauseMenu::PhotoMode() {
  Resume();
  // Toggling while photo mode is already on would bring the interface back, hence the check.
  if (PlayerKeys* keys = _keys.Get(); keys && !keys->InPhotoMode()) keys->TogglePhotoMode();
}

void PauseMenu::Quit() {
  ConfirmDialog* confirm = _confirm.Get();
  Menu* menu = _menu.Get();
  if (!confirm || !menu) return;
  confirm->Ask("Quit Rubble?", "Quit", "Keep playing", [menu] { menu->Exit(); });
}

bool PauseMenu::IsOpen() const {
  SceneObject* page = _page.Get();
  SceneObject* settings = _settingsPage.Get();
  return (page && page->activeSelf()) || (settings && settings->activeSelf());
}

void PauseMenu::Back() {
  SceneObject* settings = _settingsPage.Get();
  // Settings are tested first, so Esc there needs a second press to resume.
  if (settings && settings->activeSelf())
    CloseSettings();
  else
    Resume();
}

void PauseMenu::RegisterMethods() {
  MethodRegistry::Register<PauseMenu>("OpenPauseMenu", &PauseMenu::Open);
  MethodRegistry::Register<PauseMenu>("Resume", &PauseMenu::Resume);
  MethodRegistry::Register<PauseMenu>("OpenSettings", &PauseMenu::OpenSettings);
}

}  // namespace rubble
