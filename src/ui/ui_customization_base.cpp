#include "ui/ui_customization_base.h"

#include "game/game.h"
#include "game/save_game_data.h"
#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace rubble {
namespace {
SceneObject* SelectedUiObject() {
  EventSystem* events = EventSystem::current();
  return events ? events->currentSelectedGameObject() : nullptr;
}
}  // namespace

bool UICustomizationBase::IsCustomizationButton(const SceneObject* object) {
  return object && object->tag() == kWeaponCustomizationButtonTag;
}

void UICustomizationBase::Update() {
  if (Input::GetMouseButtonDown(0)) {
    _buttonHeldDown = true;
    _heldDownTime = Time::time() + _buttonHeldDownTime;
  }
  if (Input::GetMouseButtonUp(0)) {
    _buttonHeldDown = false;
    // The button stays selected after a slide off it, or was at the end of
    // the last frame: either way the press began on a step button.
    if (IsCustomizationButton(SelectedUiObject()) ||
        IsCustomizationButton(_lastSelectedGameObject.Get()))
      SaveGameSettings();
  }
}

void UICustomizationBase::HandleButtonHeldDown() {
  if (!Input::GetMouseButton(0) || !_buttonHeldDown || Time::time() < _heldDownTime) return;
  SceneObject* selected = SelectedUiObject();
  if (!IsCustomizationButton(selected)) return;
  if (Button* button = selected->GetComponent<Button>()) button->onClick.Invoke();
}

void UICustomizationBase::LateUpdate() {
  _lastSelectedGameObject = SelectedUiObject();
}

void UICustomizationBase::SaveGameSettings() {
  SaveGameData::SaveWeaponSettings(Game::WeaponSettings());
}

}  // namespace rubble
