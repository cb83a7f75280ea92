#include "ui/menu_helpers.h"

#include "platform/animation.h"
#include "platform/input.h"
#include "ui/menu.h"
#include "ui/ui_weapon.h"

namespace rubble {

void WindowsFromAnimator::Update() {
  auto* animator = sceneObject()->GetComponent<Animator>();
  if (!animator) return;
  int show = animator->GetInteger("WindowShow");
  if (show == _shown) return;
  _shown = show;
  if (show != 0)  // a window and a customisation panel never share the screen
    if (auto* panels = sceneObject()->GetComponent<CustomizationPanel>()) panels->HidePanels();
  Menu* menu = sceneObject()->GetComponent<Menu>();
  for (size_t i = 0; i < _windows.size(); ++i) {
    SceneObject* w = _windows[i].Get();
    if (!w) continue;
    if (static_cast<int>(i) + 1 == show && menu)
      menu->ActivateMenu(w);
    else
      w->SetActive(false);
  }
}

void MenuKeys::Update() {
  if (!Input::GetKeyDown(Key::Escape)) return;
  if (auto* panels = sceneObject()->GetComponent<CustomizationPanel>()) panels->HidePanels();
  auto* animator = sceneObject()->GetComponent<Animator>();
  if (animator && animator->GetInteger("WindowShow") != 0) animator->SetInteger("WindowShow", 0);
}

}  // namespace rubble
