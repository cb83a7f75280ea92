/*
 * Keeps the menu's windows in step with the animator's "WindowShow" number and gives Esc its
 * meaning. MenuKeys and Menu only write that number; WindowsFromAnimator polls it and does the
 * switching, so the number is the one link between them.
 */
#include "ui/menu_helpers.h"

#include "platform/animation.h"
#include "platform/input.h"
#include "ui/confirm_dialog.h"
#include "ui/menu.h"
#include "ui/pause_menu.h"
#include "ui/ui_weapon.h"

namespace rubble {

void WindowsFromAnimator::Update() {
  auto* animator = sceneObject()->GetComponent<Animator>();
  if (!animator) return;
  int show = animator->GetInteger("WindowShow");
  // _shown starts at -1, so the first Update acts even on 0 and hides the windows.
  if (show == _shown) return;
  _shown = show;
  if (show != 0)  // a window and a customisation panel never share the screen
    if (auto* panels = sceneObject()->GetComponent<CustomizationPanel>()) panels->HidePanels();
  Menu* menu = sceneObject()->GetComponent<Menu>();
  for (size_t i = 0; i < _windows.size(); ++i) {
    SceneObject* w = _windows[i].Get();
    if (!w) continue;
    // Slot 0 is window 1, as 0 stands for none.
    if (static_cast<int>(i) + 1 == show && menu)
      menu->ActivateMenu(w);
    else
      w->SetActive(false);
  }
}

void MenuKeys::Update() {
  if (!Input::GetKeyDown(Key::Escape)) return;
  // The dialog answers Esc itself.
  if (ConfirmDialog* confirm = _confirm.Get(); confirm && confirm->IsOpenThisFrame()) return;
  PauseMenu* pause = _pauseMenu.Get();
  if (pause && pause->IsOpen()) {
    pause->Back();
    return;
  }
  bool closed = false;
  if (auto* panels = sceneObject()->GetComponent<CustomizationPanel>()) {
    // Whether a panel was open must be read before HidePanels, or Esc would also open the pause
    // menu.
    for (auto& p : panels->_panels)
      if (SceneObject* page = p.Get()) closed |= page->activeSelf();
    panels->HidePanels();
  }
  auto* animator = sceneObject()->GetComponent<Animator>();
  if (animator && animator->GetInteger("WindowShow") != 0) {
    animator->SetInteger("WindowShow", 0);
    closed = true;
  }
  if (!closed && pause) pause->Open();
}

}  // namespace rubble
