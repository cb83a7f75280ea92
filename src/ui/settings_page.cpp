/*
 * Writes choices and steps through PlayerSettings, then redraws every row from the stored values,
 * so the page shows what was kept rather than what was asked for.
 */
#include "ui/settings_page.h"

#include <string>

#include "platform/ui.h"

namespace rubble {

void SettingsPage::Choose(PlayerSetting setting, int value) {
  PlayerSettings::Set(setting, value);
  Refresh();
}

void SettingsPage::StepBy(PlayerSetting setting, int delta) {
  Choose(setting, PlayerSettings::Get(setting) + delta);
}

void SettingsPage::Refresh() {
  for (const Row& row : _rows) {
    const int value = PlayerSettings::Get(row.setting);
    const int min = PlayerSettings::Info(row.setting).min;
    // Choice k stands for the value min + k: with a minimum of 1 and a stored 2, choice 1 is lit.
    for (size_t k = 0; k < row.choices.size(); ++k)
      if (Image* choice = row.choices[k].Get())
        choice->SetColor(static_cast<int>(k) + min == value ? _chosen : _other);
    if (Text* text = row.value.Get()) {
      // The volume, the one stepped row, in tenths shown as a percentage.
      text->SetText(std::to_string(value * 10) + " %");
    }
  }
}

}  // namespace rubble
