#pragma once
#include "platform/scene.h"

namespace rubble {

class ConfirmDialog;
class Menu;
class PlayerKeys;

// The pause menu: Resume, Rebuild city, Settings, Photo mode and Quit (which
// asks first). Opening it pauses the world; resuming gives the world back
// the state it had, so a pause the player chose before stays.
class PauseMenu : public Behaviour {
 public:
  Ref<SceneObject> _page;
  Ref<SceneObject> _settingsPage;
  Ref<ConfirmDialog> _confirm;
  Ref<Menu> _menu;
  Ref<PlayerKeys> _keys;

  void Open();
  void Resume();
  void Rebuild();
  void OpenSettings();
  void CloseSettings();
  void PhotoMode();
  void Quit();
  // The menu or its settings page shows.
  bool IsOpen() const;
  // Esc while open: the settings page goes back to the menu, the menu resumes.
  void Back();
  static void RegisterMethods();

 private:
  void Close();
  bool _wasPaused = false;
};

}  // namespace rubble
