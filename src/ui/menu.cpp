/*
 * Runs the weapon strip and the option pages around one current weapon index. Awake gathers the
 * pages and replays the stored weather and background, Start reselects the weapon carried over a
 * rebuild, and Update then drains the cooldown overlays and moves the strip. Buttons reach the
 * handlers through the strings bound in RegisterMethods. Weapons, buttons and overlays live in
 * parallel lists that share an index but may differ in length, so each list is bounds-checked on
 * its own.
 */
#include "ui/menu.h"

#include <algorithm>

#include "game/city_controller.h"
#include "game/game.h"
#include "input/input_process.h"
#include "platform/animation.h"
#include "platform/application.h"
#include "platform/input.h"
#include "platform/preferences.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "presentation/audio_controller.h"
#include "presentation/sky_changer.h"
#include "ui/outside_links.h"
#include "ui/player_settings.h"
#include "ui/ui_weapon.h"
#include "weapons/c4/c4_manager.h"

namespace rubble {

SelectableWeapon* Menu::WeaponAt(int index) const {
  if (index < 0 || index >= WeaponCount()) return nullptr;
  return _weaponIndex[static_cast<size_t>(index)].Get();
}

// Static because the Menu object does not outlive the scene reload in RebuildCity; the old menu
// writes it and the new one's Start reads it.
int Menu::_weaponAfterRebuild = -1;
static const bool kRebuildReset =
    Statics::Register(StaticLifetime::Run, [] { Menu::_weaponAfterRebuild = -1; });

// The index is cleared after use, so a later load that is not a rebuild selects nothing.
void Menu::Start() {
  if (_weaponAfterRebuild < 0) return;
  OnWeaponSelected(_weaponAfterRebuild);
  _weaponAfterRebuild = -1;
}

void Menu::RebuildCity() {
  Game* game = Game::Instance();
  if (!game) return;
  // With no weapon chosen this stores -1, which Start takes as nothing to select.
  _weaponAfterRebuild = _currentWeaponIndex;
  // The same draws as this scene had, so the same buildings stand again.
  Random::ReplaySeedsOnNextLoad();
  // Comes last, since the index and the seed replay must be in place before the next load.
  game->RestartLevel(CityController::_currentCity);
}

void Menu::Awake() {
  _weaponsTransformTarget = {0, 0};
  _animator = sceneObject()->GetComponent<Animator>();
  // Only direct children count as pages; HideAllMenus works from this list, so a child added after
  // Awake is not hidden by it.
  _menus.clear();
  for (Transform* child : transform()->children()) _menus.push_back(child->sceneObject());
  // Stored choices outside the menu's own (a damaged file) start at choice 0.
  OnWeatherSelect(Preferences::GetIntInRange("Weather", 0, SkyChanger::WeatherChoices - 1, 0));
  // An empty list still gives 0, which keeps the range valid: max(0, 1) - 1 = 0, while three
  // backgrounds give 2.
  int lastBackground = std::max(static_cast<int>(_backgrounds.size()), 1) - 1;
  OnBackgroundSelect(Preferences::GetIntInRange("Background", 0, lastBackground, 0));
  // Sound switched off earlier in the run stays off after a reload: the
  // toggle shows it.
  ShowVolume();
}

void Menu::ShowVolume() {
  if (Image* icon = _volumeIcon.Get())
    icon->SetSprite(AudioController::_soundOn ? _volumeOn : _volumeOff);
}

void Menu::Update() {
  // Cooldowns run on the world's own time, unlike the strip below.
  float dt = Time::deltaTime();
  for (size_t i = 0; i < _cooldownIndex.size(); ++i) {
    Image* overlay = _cooldownIndex[i].Get();
    if (!overlay) continue;
    float f = overlay->fillAmount();
    // A fill of 0 means the weapon has recovered, so there is nothing left to drain.
    if (f <= 0) continue;
    FireWeaponBase* w = i < _weaponIndex.size() ? _weaponIndex[i].Get() : nullptr;
    // The fill is the share of the cooldown still to wait. With a 4 second cooldown, fill 0.5 and
    // a 0.1 second frame, (4 * 0.5 - 0.1) / 4 leaves 0.475.
    float c = w ? w->GetFireCoolDownTime() : 0;
    overlay->SetFillAmount((c * f - dt) / c);  // a zero cooldown gives -inf, kept at 0
  }
  if (RectTransform* strip = _weaponsTransform.Get()) {
    // The strip glides in real time, so it scrolls in a paused or slowed world.
    float t = Mathf::Clamp01(10 * Time::unscaledDeltaTime());
    // Both offsets head for the same point, so the strip is moved and not stretched once they
    // meet. At 60 frames a second each frame covers about a sixth of the remaining way.
    strip->SetOffsetMax(Vector2::Lerp(strip->offsetMax(), _weaponsTransformTarget, t));
    strip->SetOffsetMin(Vector2::Lerp(strip->offsetMin(), _weaponsTransformTarget, t));
  }
  if (_swipeStart) {
    Vector2 p = Input::mousePosition();
    float d = p.x - _mouseDown.x;
    // A swipe step is a twentieth of the screen's width, 96 pixels on a 1920 wide screen.
    int w = Screen::width() / 20;
    if (d > static_cast<float>(w)) {
      // Measuring restarts from here, so one long drag keeps scrolling a step for each further
      // twentieth instead of on each frame.
      _mouseDown = Vector3(p);
      ScrollWeapons(70);
    } else if (d < -static_cast<float>(w)) {
      _mouseDown = Vector3(p);
      ScrollWeapons(-70);
    }
  }
}

// Returns 1 just after SetCooldown and falls to 0 as Update drains the overlay; an index without
// an overlay also reads as 0.
float Menu::GetCoolDownFillAmount(int index) const {
  if (index < 0 || index >= static_cast<int>(_cooldownIndex.size())) return 0;
  Image* overlay = _cooldownIndex[static_cast<size_t>(index)].Get();
  return overlay ? overlay->fillAmount() : 0;
}

void Menu::SetCooldown(int index) {
  if (index < 0 || index >= static_cast<int>(_cooldownIndex.size())) return;
  if (Image* overlay = _cooldownIndex[static_cast<size_t>(index)].Get()) overlay->SetFillAmount(1);
}

void Menu::SetArrows(Vector2 mouseStart, Vector2 mouseEnd) {
  // A drag longer than Dist is shortened along its own line: with Dist 500, a drag of 1000 ends at
  // its halfway point.
  float distance = Vector2::Distance(mouseStart, mouseEnd);
  if (distance > Dist)
    mouseEnd = Vector2::Lerp(mouseStart, mouseEnd, Mathf::Clamp01(Dist / distance));
  // The head stays at least 75 below the start in y. From a start at y 400, an end at 390 is moved
  // to 325, while an end at 200 is kept.
  float yHead = std::min(mouseStart.y - 75, mouseEnd.y);
  Vector2 head{mouseEnd.x, yHead};
  Vector3 positions[3] = {Vector3(mouseStart.x, mouseStart.y, 0),
                          Vector3(Vector2::Lerp(mouseStart, head, 0.5f)),
                          Vector3(head.x, head.y, 0)};
  // The y part is -75 or less, so the direction can't be a zero vector even when start and end
  // coincide.
  Vector3 direction{mouseEnd.x - mouseStart.x, yHead - mouseStart.y, 0};
  for (size_t i = 0; i < 3 && i < _arrows.size(); ++i) {
    Image* arrow = _arrows[i].Get();
    if (!arrow) continue;
    arrow->transform()->SetPosition(positions[i]);
    arrow->transform()->SetRight(direction);
    arrow->SetColor(_arrowsVisible);
  }
}

void Menu::HideArrows() {
  for (size_t i = 0; i < 3 && i < _arrows.size(); ++i)
    if (Image* arrow = _arrows[i].Get()) arrow->SetColor(_arrowsHide);
}

// Selecting a weapon whose customisation icon already shows, as a second press does, opens its
// customisation menu.
void Menu::OnWeaponSelected(int index) {
  for (size_t i = 0; i < _buttonIndex.size(); ++i) {
    Image* button = _buttonIndex[i].Get();
    UIWeapon* ui = button ? button->sceneObject()->GetComponent<UIWeapon>() : nullptr;
    if (!ui) continue;
    bool selected = static_cast<int>(i) == index;
    // Must be asked before the next line, which shows the icon for the selected weapon and would
    // make the first press open the menu too.
    if (selected && ui->IsShownCustomizationIcon()) ui->ActivateCustomizationMenu();
    ui->ShowCustomizationIcon(selected);
  }
  // The old button is repainted before the new one, so choosing the same weapon again leaves it in
  // the selected colour.
  if (_currentWeaponIndex >= 0 && _currentWeaponIndex < static_cast<int>(_buttonIndex.size()))
    if (Image* old = _buttonIndex[static_cast<size_t>(_currentWeaponIndex)].Get())
      old->SetColor(_unselectedColour);
  if (index < 0 || index >= static_cast<int>(_weaponIndex.size())) return;
  if (InputProcess* input = _inputProcess.Get())
    input->SetProjectile(_weaponIndex[static_cast<size_t>(index)].Get(), index);
  _currentWeaponIndex = index;
  if (index < static_cast<int>(_buttonIndex.size()))
    if (Image* now = _buttonIndex[static_cast<size_t>(index)].Get()) now->SetColor(_selectedColour);
}

void Menu::OnVolumeSelected() {
  // Comes first because the stored value and the icon are both taken from _soundOn afterwards.
  if (AudioController* audio = AudioController::Controller.Get()) audio->SetMute();
  // Remembered with the player's settings, so the next start is as quiet.
  PlayerSettings::Set(PlayerSetting::Muted, AudioController::_soundOn ? 0 : 1);
  ShowVolume();
}

// Stores the choice and recolours the buttons, without touching the sky itself. Awake passes the
// checked value through here, so a stored number out of range is overwritten by 0.
void Menu::OnWeatherSelect(int index) {
  Preferences::SetInt("Weather", index);
  for (size_t i = 0; i < _weatherIndex.size(); ++i)
    if (Image* img = _weatherIndex[i].Get())
      img->SetColor(static_cast<int>(i) == index ? _selectedColour : _unselectedColour);
  Preferences::Save();
}

void Menu::OnBackgroundSelect(int index) {
  Preferences::SetInt("Background", index);
  for (size_t i = 0; i < _backgroundIndex.size(); ++i)
    if (Image* img = _backgroundIndex[i].Get())
      img->SetColor(static_cast<int>(i) == index ? _selectedColour : _unselectedColour);
  OnButtonSelectBackground(index);
  Preferences::Save();
}

void Menu::OnButtonSelectBackground(int index) {
  // With an empty background list the index 0 from Awake ends here and the material keeps its
  // texture.
  if (!_backgroundImage || index < 0 || index >= static_cast<int>(_backgrounds.size())) return;
  _backgroundImage->SetTexture("_MainTex", _backgrounds[static_cast<size_t>(index)]);
}

// Works as a toggle: with window 2 showing, index 2 writes 0 and closes it, while index 3 switches
// over. WindowsFromAnimator sees the new number in its Update and does the showing and hiding.
void Menu::OnButtonSelectWindow(int index) {
  Animator* animator = _animator.Get();
  if (!animator) return;
  animator->SetInteger("WindowShow", animator->GetInteger("WindowShow") == index ? 0 : index);
}

void Menu::ActivateMenu(SceneObject* menu) {
  if (!menu) return;
  menu->SetActive(true);
  // Position 1 is the top, so a reopened page starts at its first row.
  if (auto* scroll = menu->GetComponentInChildren<ScrollRect>())
    scroll->SetVerticalNormalizedPosition(1);
}

void Menu::HideAllMenus() {
  for (auto& page : _menus)
    if (SceneObject* p = page.Get()) p->SetActive(false);
}

void Menu::StopScrolling(SceneObject* menu) {
  if (!menu) return;
  auto* scroll = menu->GetComponentInChildren<ScrollRect>();
  if (!scroll) return;
  // The scroll view gets a made-up end of a left-button drag at the pointer, so it lets go
  // although the button may still be down.
  PointerEventData data;
  data.button = InputButton::Left;
  data.position = Input::mousePosition();
  scroll->StopMovement();
  scroll->OnEndDrag(data);
}

void Menu::SwipeWeapons() {
  // Update measures the swipe from this point, so it is set afresh for each press.
  _mouseDown = Vector3(Input::mousePosition());
  _swipeStart = true;
}

void Menu::EndSwipe() {
  _swipeStart = false;
}

void Menu::ScrollWeapons(int amount) {
  float x = _weaponsTransformTarget.x;
  float hw = static_cast<float>(Screen::height()) / static_cast<float>(Screen::width());
  float limit = -1075.0f * (0.15f + 0.5f * hw);
  // A step past the left limit is refused whole, not shortened. At 1920 by 1080 the limit is about
  // -463.6, so x must stay above -1063.6: steps of -70 stop at -1050.
  if (x + static_cast<float>(amount) + 600 > limit) x += static_cast<float>(amount);
  // Keeps the strip from moving right of its starting place at 0.
  _weaponsTransformTarget.x = std::min(x, 0.0f);
}

void Menu::ShowC4Button() {
  if (Image* b = _c4Button.Get()) b->sceneObject()->SetActive(true);
}
void Menu::HideC4Button() {
  if (Image* b = _c4Button.Get()) b->sceneObject()->SetActive(false);
}
void Menu::TriggerC4Button() {
  C4Manager::_detonateC4 = true;
}
void Menu::Exit() {
  Application::Quit();
}
void Menu::OnButtonPressPrivacy() {
  OutsideLinks::Open(OutsideLinks::Privacy);
}

void Menu::RegisterMethods() {
  MethodRegistry::Register<Menu>("RebuildCity", &Menu::RebuildCity);
  MethodRegistry::Register<Menu>("OnWeaponSelected", &Menu::OnWeaponSelected);
  MethodRegistry::Register<Menu>("OnVolumeSelected", &Menu::OnVolumeSelected);
  MethodRegistry::Register<Menu>("OnWeatherSelect", &Menu::OnWeatherSelect);
  MethodRegistry::Register<Menu>("OnBackgroundSelect", &Menu::OnBackgroundSelect);
  MethodRegistry::Register<Menu>("OnButtonSelectWindow", &Menu::OnButtonSelectWindow);
  MethodRegistry::Register<Menu>("HideAllMenus", &Menu::HideAllMenus);
  MethodRegistry::Register<Menu>("SwipeWeapons", &Menu::SwipeWeapons);
  MethodRegistry::Register<Menu>("EndSwipe", &Menu::EndSwipe);
  MethodRegistry::Register<Menu>("ScrollWeapons", &Menu::ScrollWeapons);
  MethodRegistry::Register<Menu>("TriggerC4Button", &Menu::TriggerC4Button);
  MethodRegistry::Register<Menu>("Exit", &Menu::Exit);
  MethodRegistry::Register<Menu>("OnButtonPressPrivacy", &Menu::OnButtonPressPrivacy);
}

}  // namespace rubble
