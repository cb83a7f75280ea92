#pragma once
#include <vector>

#include "platform/scene.h"

namespace rubble {

class C4;
class WeaponMenu;

// Keeps the placed charges in the order they were placed, shows the menu's
// detonate button while any wait, and once the button is pressed sets them
// off one after another, 0.2 s apart, oldest first. Charges placed during a
// run join its end. All of its state is static; one manager per scene runs
// the detonation.
class C4Manager : public Behaviour {
 public:
  static Ref<WeaponMenu> _menu;
  static bool _detonateC4;
  static std::vector<Ref<C4>> _c4List;
  static float _timer;

  static constexpr float kInterval = 0.2f;

  void Awake() override;
  void Update() override;
  // A charge that has just been placed.
  static void AddC4(C4* c4);
  // A charge that has gone off (or been taken away): it leaves the list, and
  // the button goes when no charge is left waiting.
  static void RemoveC4(C4* c4);

 private:
  static WeaponMenu* Menu();
};

}  // namespace rubble
