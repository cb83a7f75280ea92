#pragma once
#include <vector>

#include "platform/scene.h"
#include "ui/player_settings.h"

namespace rubble {

class Image;
class Text;

// The settings page: one row per player setting, each a set of choices (the
// chosen one lit) or, for the volume, a value between minus and plus. Every
// choice takes effect at once and is kept (PlayerSettings).
class SettingsPage : public Behaviour {
 public:
  struct Row {
    PlayerSetting setting;
    std::vector<Ref<Image>> choices;  // choice k sets the value k (+ the setting's minimum)
    Ref<Text> value;                  // a stepped row's value
  };
  std::vector<Row> _rows;
  Color _chosen{1, 0.62f, 0.2f, 1};
  Color _other{0.85f, 0.86f, 0.9f, 1};

  void OnEnable() override { Refresh(); }
  void Choose(PlayerSetting setting, int value);
  void StepBy(PlayerSetting setting, int delta);
  // Shows the stored values (they may change elsewhere: the sound and
  // quality buttons of the top bar).
  void Refresh();
};

}  // namespace rubble
