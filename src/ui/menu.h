#pragma once
#include <memory>
#include <string>
#include <vector>

#include "input/weapon_menu.h"
#include "platform/scene.h"
#include "weapons/framework/fire_weapon_base.h"

namespace rubble {

class Animator;
class Image;
class InputProcess;
class Material;
class RectTransform;
class Sprite;
class Texture2D;

// The weapon menu: the swipeable strip of weapon buttons with their cooldown
// overlays, the aiming arrow, pages for weather and background, the sound
// toggle, the C4 detonate button and quit.
class Menu : public Behaviour, public WeaponMenu {
 public:
  std::vector<Ref<SceneObject>> _menus;
  Color _unselectedColour{1, 1, 1, 1};
  Color _selectedColour{1, 0.8f, 0.2f, 1};
  std::vector<Ref<FireWeaponBase>> _weaponIndex;
  std::vector<Ref<Image>> _weatherIndex;
  std::vector<Ref<Image>> _backgroundIndex;
  std::vector<Ref<Image>> _buttonIndex;
  std::vector<Ref<Image>> _cooldownIndex;
  Ref<Image> _volumeIcon;
  std::shared_ptr<Sprite> _volumeOn, _volumeOff;
  Ref<Image> _c4Button;
  Ref<InputProcess> _inputProcess;
  std::vector<Ref<Image>> _arrows;
  Color _arrowsVisible{1, 1, 1, 0.9f};
  Color _arrowsHide{1, 1, 1, 0};
  std::vector<std::shared_ptr<Texture2D>> _backgrounds;
  std::shared_ptr<Material> _backgroundImage;
  int _currentWeaponIndex = -1;
  Ref<Animator> _animator;
  Ref<RectTransform> _weaponsTransform;
  Vector2 _weaponsTransformTarget;
  bool _swipeStart = false;
  Vector3 _mouseDown;
  float Dist = 500;

  void Awake() override;
  void Start() override;
  void Update() override;
  // Builds the current city again as it was at the start of the scene,
  // keeping the weather, background, settings and the selected weapon.
  void RebuildCity();

  float GetCoolDownFillAmount(int index) const override;
  void SetCooldown(int index) override;
  void SetArrows(Vector2 mouseStart, Vector2 mouseEnd) override;
  void HideArrows() override;
  int WeaponCount() const override { return static_cast<int>(_weaponIndex.size()); }
  SelectableWeapon* WeaponAt(int index) const override;
  void OnWeaponSelected(int index);
  void OnVolumeSelected();
  // The sound toggle's icon from the sound's state.
  void ShowVolume();
  void OnWeatherSelect(int index);
  void OnBackgroundSelect(int index);
  void OnButtonSelectWindow(int index);
  void ActivateMenu(SceneObject* menu);
  void HideAllMenus();
  void StopScrolling(SceneObject* menu) override;
  void SwipeWeapons();
  void EndSwipe();
  void ScrollWeapons(int amount);
  void ShowC4Button() override;
  void HideC4Button() override;
  void TriggerC4Button();
  void Exit();
  void OnButtonPressPrivacy();

  static void RegisterMethods();
  // The weapon to select again once a rebuilt city starts (-1: none).
  static int _weaponAfterRebuild;

 private:
  void OnButtonSelectBackground(int index);
};

}  // namespace rubble
