#pragma once
#include <functional>
#include <vector>

#include "platform/scene.h"
#include "platform/ui/event_handlers.h"

namespace rubble {

// Runs a callback when the pointer goes down or up on its element (the
// weapon strip starts and ends its swipe this way).
class PointerRelay : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  std::function<void()> onDown, onUp;
  void OnPointerDown(PointerEventData&) override {
    if (onDown) onDown();
  }
  void OnPointerUp(PointerEventData&) override {
    if (onUp) onUp();
  }
};

// Shows the menu window whose number the animator's "WindowShow" holds
// (1 for the first window, 0 for none), whenever that number changes; a
// window that opens closes the customisation panels.
class WindowsFromAnimator : public Behaviour {
 public:
  std::vector<Ref<SceneObject>> _windows;
  void Update() override;

 private:
  int _shown = -1;
};

class ConfirmDialog;
class PauseMenu;

// Esc, one answer per press, in this order: an open question says no; the
// pause menu goes back (its settings page to the menu, the menu resumes); an
// open window or customisation panel closes; with nothing open, the pause
// menu opens.
class MenuKeys : public Behaviour {
 public:
  Ref<ConfirmDialog> _confirm;
  Ref<PauseMenu> _pauseMenu;
  void Update() override;
};

}  // namespace rubble
