#include "weapons/c4/c4_manager.h"

#include <algorithm>

#include "input/weapon_menu.h"
#include "platform/time.h"
#include "weapons/c4/c4.h"

namespace rubble {

Ref<WeaponMenu> C4Manager::_menu;
bool C4Manager::_detonateC4 = false;
std::vector<Ref<C4>> C4Manager::_c4List;
float C4Manager::_timer = 0;
// Charges and a detonation run belong to the scene they were placed in.
static const bool kC4Reset = Statics::Register(StaticLifetime::Scene, [] {
  C4Manager::_detonateC4 = false;
  C4Manager::_c4List.clear();
  C4Manager::_timer = 0;
});

void C4Manager::Awake() {
  _menu = SceneGraph::Current().FindObjectOfType<WeaponMenu>();
}

WeaponMenu* C4Manager::Menu() {
  if (!_menu) _menu = SceneGraph::Current().FindObjectOfType<WeaponMenu>();
  return _menu.Get();
}

void C4Manager::AddC4(C4* c4) {
  _c4List.push_back(c4);
  if (WeaponMenu* menu = Menu()) menu->ShowC4Button();
}

void C4Manager::RemoveC4(C4* c4) {
  std::erase_if(_c4List, [c4](const Ref<C4>& r) { return !r || r.Get() == c4; });
  if (_c4List.empty())
    if (WeaponMenu* menu = Menu()) menu->HideC4Button();
}

void C4Manager::Update() {
  if (!_detonateC4) {
    // Charges destroyed with what they sat on leave the list; with none left
    // to set off, the button goes.
    if (!_c4List.empty() && std::erase_if(_c4List, [](const Ref<C4>& r) { return !r; }) > 0 &&
        _c4List.empty())
      if (WeaponMenu* menu = Menu()) menu->HideC4Button();
    return;
  }
  if (WeaponMenu* menu = Menu()) menu->HideC4Button();
  if (_timer <= 0) {
    // Charges destroyed with what they sat on are skipped.
    while (!_c4List.empty() && !_c4List.front()) _c4List.erase(_c4List.begin());
    if (_c4List.empty()) {
      _detonateC4 = false;
    } else {
      C4* next = _c4List.front().Get();
      _c4List.erase(_c4List.begin());
      next->Detonate();
      _timer = kInterval;
    }
  }
  _timer -= Time::deltaTime();
}

}  // namespace rubble
