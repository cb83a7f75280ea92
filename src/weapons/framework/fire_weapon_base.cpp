/*
 * Gates a weapon's firing and picks the 2D or 3D step. The time at which firing is allowed again
 * is one static, so a shot from any weapon holds back them all. FireWeapon does not test it;
 * callers ask ReadyToUseWeapon.
 */
#include "weapons/framework/fire_weapon_base.h"

#include "input/input_process.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace rubble {

float FireWeaponBase::_readyToFireTime = 0;
static const bool kReadyReset =
    Statics::Register(StaticLifetime::Run, [] { FireWeaponBase::ResetReadyToFireTime(); });

void FireWeaponBase::FireWeapon(InputProcess* inputProcess) {
  if (PointerOverUI()) return;
  // Set before the firing step, so a shot that hits nothing still costs the wait.
  SetCoolDown();
  Camera* cam = inputProcess ? inputProcess->Camera() : nullptr;
  if (cam && cam->orthographic)
    _FireWeapon2D(inputProcess);
  else
    _FireWeapon3D(inputProcess);
}

bool FireWeaponBase::PointerOverUI() {
  EventSystem* es = EventSystem::current();
  return es && es->currentSelectedGameObject() != nullptr;
}

void FireWeaponBase::SetCoolDown() {
  _readyToFireTime = static_cast<float>(Time::time()) + _fireCoolDownTime;
}

bool FireWeaponBase::ReadyToUseWeapon() {
  return Time::time() > _readyToFireTime;
}

}  // namespace rubble
