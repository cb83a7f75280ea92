#pragma once
#include <memory>
#include <string>
#include <vector>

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
class Menu : public Behaviour {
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
  void Update() override;

  float GetCoolDownFillAmount(int index) const;
  void SetCooldown(int index);
  void SetArrows(Vector2 mouseStart, Vector2 mouseEnd);
  void HideArrows();
  void OnWeaponSelected(int index);
  void OnVolumeSelected();
  void OnWeatherSelect(int index);
  void OnBackgroundSelect(int index);
  void OnButtonSelectWindow(int index);
  void ActivateMenu(SceneObject* menu);
  void HideAllMenus();
  void StopScrolling(SceneObject* menu);
  void SwipeWeapons();
  void EndSwipe();
  void ScrollWeapons(int amount);
  void ShowC4Button();
  void HideC4Button();
  void TriggerC4Button();
  void Exit();
  void OnButtonPressPrivacy();

  // The first weapon of class T (or derived) whose object is named `gameObjectName`
  // ignoring case; any T when the name is empty.
  template <class T>
  T* FindWeapon(const std::string& gameObjectName) const {
    for (auto& ref : _weaponIndex) {
      auto* t = dynamic_cast<T*>(ref.Get());
      if (!t) continue;
      if (gameObjectName.empty() || NameEquals(t->sceneObject()->name(), gameObjectName)) return t;
    }
    return nullptr;
  }

  static void RegisterMethods();

 private:
  static bool NameEquals(const std::string& a, const std::string& b);
  void OnButtonSelectBackground(int index);
};

// The C4 charges' shared flag; the detonate button raises it.
struct C4Manager {
  static bool _detonateC4;
};

}  // namespace rubble
