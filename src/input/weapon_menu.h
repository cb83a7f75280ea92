#pragma once
#include <string_view>

#include "input/selectable_weapon.h"
#include "platform/math.h"
#include "platform/text.h"

namespace rubble {

class SceneObject;

// The weapon menu as the folders below the interface see it: cooldown
// overlays and aiming arrows for the input handler, scrolling for the
// drag-and-drop of props, the detonate button for the C4 charges, and the
// weapon list for the game controller's defaults. The menu (ui/) implements it.
class WeaponMenu {
 public:
  virtual float GetCoolDownFillAmount(int index) const = 0;
  virtual void SetCooldown(int index) = 0;
  virtual void SetArrows(Vector2 mouseStart, Vector2 mouseEnd) = 0;
  virtual void HideArrows() = 0;
  virtual void StopScrolling(SceneObject* menu) = 0;
  // The C4 detonate button, shown while charges wait.
  virtual void ShowC4Button() = 0;
  virtual void HideC4Button() = 0;

  // The weapon list, in strip order; entries may be absent.
  virtual int WeaponCount() const = 0;
  virtual SelectableWeapon* WeaponAt(int index) const = 0;

  // The first weapon of class T (or derived) whose object is named
  // `gameObjectName` ignoring case; any T when the name is empty.
  template <class T>
  T* FindWeapon(std::string_view gameObjectName) const;

 protected:
  ~WeaponMenu() = default;
};

template <class T>
T* WeaponMenu::FindWeapon(std::string_view gameObjectName) const {
  for (int i = 0; i < WeaponCount(); ++i) {
    auto* weapon = dynamic_cast<T*>(WeaponAt(i));
    if (!weapon) continue;
    if (gameObjectName.empty() || EqualsIgnoreCase(weapon->sceneObject()->name(), gameObjectName))
      return weapon;
  }
  return nullptr;
}

}  // namespace rubble
