/*
 * Shows and edits the weapon values and scene colours described by one table row. A step goes
 * through the row's field accessor into Game::WeaponSettings(), is clamped and shown again, and
 * the base class saves it when the pointer comes up. A colour pick changes the scene, swatch and
 * preference at once, while _coloursChanged marks that Preferences::Save is still due. LoadColours
 * has to run before a reset can restore colours, because it captures the authored ones.
 */
#include <cmath>

#include "game/game.h"
#include "platform/input.h"
#include "platform/preferences.h"
#include "platform/ui.h"
#include "ui/ui_customization_base.h"

namespace rubble {
namespace {
// Packs a colour as 0xRRGGBB and drops alpha. Channels are clamped, then rounded: (1, 0.5, 0)
// becomes 255, 128, 0, which is 0xFF8000.
int ToHex(const Color& c) {
  auto byte = [](float v) { return static_cast<int>(std::lround(Mathf::Clamp01(v) * 255)); };
  return (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
}
}  // namespace

void UICustomizationPanel::Init() {
  HideColourPicker();
  DisplayValues();
  DisplayColours();
}

void UICustomizationPanel::OnEnable() {
  // Reset by the game or a script while the panel was closed shows on opening.
  HideColourPicker();
  DisplayValues();
  DisplayColours();
}

void UICustomizationPanel::OnDisable() {
  // A panel closed during a pick gets no further Update in which to see the release, so the
  // pending save happens here.
  if (_coloursChanged) Preferences::Save();
  _coloursChanged = false;
}

void UICustomizationPanel::Update() {
  // This override replaces the base Update, whose press tracking and weapon save must still run.
  UICustomizationBase::Update();
  if (_coloursChanged && Input::GetMouseButtonUp(0)) {
    Preferences::Save();
    _coloursChanged = false;
  }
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
  // For an int32 value of 98, a step of 5 and a maximum of 100, the sum is 103 as a float and 100
  // is stored.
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

void UICustomizationPanel::ShowColourPicker(size_t index) {
  if (!_row || index >= _row->colours.size()) return;
  const CustomizationColourRow& colour = _row->colours[index];
  if (SceneObject* page = _colourPicker.Get()) page->SetActive(true);
  ColorPicker* picker = _picker.Get();
  if (!picker) return;
  // Old listeners go before SetColor and the new one is added after it, so showing the starting
  // colour cannot count as a pick for the previous index or this one.
  picker->onColorChanged.RemoveAllListeners();
  if (colour.get) picker->SetColor(colour.get());
  picker->onColorChanged.AddListener([this, index](Color c) { PickColour(index, c); });
}

void UICustomizationPanel::HideColourPicker() {
  if (SceneObject* page = _colourPicker.Get()) page->SetActive(false);
  if (ColorPicker* picker = _picker.Get()) picker->onColorChanged.RemoveAllListeners();
}

// Reached only through the listener that ShowColourPicker adds after checking _row and index, so
// neither is checked again here.
void UICustomizationPanel::PickColour(size_t index, const Color& c) {
  const CustomizationColourRow& colour = _row->colours[index];
  if (colour.set) colour.set(c);
  if (index < _swatches.size())
    if (Image* swatch = _swatches[index].Get()) swatch->SetColor(c);
  Preferences::SetInt(colour.key, ToHex(c));
  _coloursChanged = true;
}

void UICustomizationPanel::LoadColours() {
  if (!_row) return;
  _authoredColours.clear();
  for (const CustomizationColourRow& colour : _row->colours) {
    // Captured before the stored colour is applied below; a second call would record the player's
    // colours as the authored ones. Black fills the slot of a row without a getter, which keeps
    // the indices parallel.
    _authoredColours.push_back(colour.get ? colour.get() : Color::Black());
    if (colour.set && Preferences::HasKey(colour.key))
      colour.set(Color::FromHex(
          static_cast<std::uint32_t>(Preferences::GetIntInRange(colour.key, 0, 0xFFFFFF, 0))));
  }
}

void UICustomizationPanel::DisplayColours() {
  if (!_row) return;
  for (size_t i = 0; i < _row->colours.size() && i < _swatches.size(); ++i)
    if (Image* swatch = _swatches[i].Get(); swatch && _row->colours[i].get)
      swatch->SetColor(_row->colours[i].get());
}

void UICustomizationPanel::ResetCustomizationValues() {
  if (Game* game = Game::Instance(); game && _row && _row->reset) (game->*(_row->reset))();
  DisplayValues();
  SaveGameSettings();
  // The weapon values are already reset and saved at this point, so a panel without colours is
  // done.
  if (!_row || _row->colours.empty()) return;
  for (size_t i = 0; i < _row->colours.size() && i < _authoredColours.size(); ++i) {
    if (_row->colours[i].set) _row->colours[i].set(_authoredColours[i]);
    // Deleting the key, rather than storing the authored colour, makes the next LoadColours leave
    // the scene's own colour in place.
    Preferences::DeleteKey(_row->colours[i].key);
  }
  Preferences::Save();
  HideColourPicker();
  DisplayColours();
}

void LoadStoredColours::Start() {
  for (auto& p : _panels)
    if (UICustomizationPanel* panel = p.Get()) panel->LoadColours();
}

}  // namespace rubble
