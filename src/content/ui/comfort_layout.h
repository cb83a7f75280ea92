#pragma once

namespace rubble {

class ConfirmDialog;
class Menu;
class MenuKeys;
class PauseMenu;
class PlayerKeys;
class TimeControls;
class Transform;

struct ComfortLayoutInput {
  Transform* root = nullptr;  // the menu canvas
  Menu* menu = nullptr;
  ConfirmDialog* confirm = nullptr;
  PlayerKeys* keys = nullptr;
  MenuKeys* menuKeys = nullptr;
  TimeControls* time = nullptr;
};

// The player's comforts on screen: the time buttons under the title (pause,
// with a long press for the pause menu; speed; a step while paused) and the
// speed marker, the pause menu and the settings page.
PauseMenu* BuildComforts(const ComfortLayoutInput& in);

}  // namespace rubble
