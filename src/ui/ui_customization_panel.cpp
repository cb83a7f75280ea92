#include <cmath>

#include "game/game.h"
#include "platform/ui.h"
#include "ui/ui_customization_base.h"

namespace rubble {

void UICustomizationPanel::Init() {
  DisplayValues();
}

void UICustomizationPanel::OnEnable() {
  // Reset by the game or a script while the panel was closed shows on opening.
  DisplayValues();
}

void UICustomizationPanel::DisplayValues() {
  for (size_t i = 0; i < _labels.size(); ++i)
    if (Text* label = _labels[i].Get()) label->SetText(ValueText(i));
}

std::string UICustomizationPanel::ValueText(size_t index) const {
  if (!_row || index >= _row->values.size()) return "-";
  const CustomizationField& f = _row->values[index].field;
  WeaponSettings& settings = Game::WeaponSettings();
  if (f.integer()) {
    const std::int32_t* v = f.intValue(settings);
    return v ? std::to_string(*v) : "-";
  }
  const float* v = f.floatValue ? f.floatValue(settings) : nullptr;
  return v ? FormatGeneralNumber(*v) : "-";
}

void UICustomizationPanel::Step(size_t index, float step) {
  if (!_row || index >= _row->values.size()) return;
  const CustomizationValueRow& value = _row->values[index];
  WeaponSettings& settings = Game::WeaponSettings();
  if (value.field.integer()) {
    std::int32_t* v = value.field.intValue(settings);
    if (!v) return;
    // Whole steps; the bounds are compared as floats.
    float stepped = static_cast<float>(*v) + std::round(step);
    *v = static_cast<std::int32_t>(value.Clamp(stepped));
  } else {
    float* v = value.field.floatValue ? value.field.floatValue(settings) : nullptr;
    if (!v) return;
    *v = value.Clamp(*v + step);
  }
  if (index < _labels.size())
    if (Text* label = _labels[index].Get()) label->SetText(ValueText(index));
}

bool UICustomizationPanel::UpdateValue(std::string_view operation, float step) {
  if (!_row) return false;
  for (size_t i = 0; i < _row->values.size(); ++i)
    if (operation == _row->values[i].operation) {
      Step(i, step);
      return true;
    }
  return false;
}

void UICustomizationPanel::ResetCustomizationValues() {
  if (Game* game = Game::Instance(); game && _row && _row->reset) (game->*(_row->reset))();
  DisplayValues();
  SaveGameSettings();
}

}  // namespace rubble
