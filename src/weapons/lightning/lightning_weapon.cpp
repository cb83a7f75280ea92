/*
 * Passes a tap on to the scene's Lightning. The base class's FireWeapon starts the cooldown and
 * picks one of the two steps here, each of which only works out the ground point.
 */
#include "weapons/lightning/lightning_weapon.h"

#include "input/input_process.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "weapons/lightning/lightning.h"

namespace rubble {

void LightningWeapon::FireWeapon(InputProcess* inputProcess) {
  FireWeaponBase::FireWeapon(inputProcess);
  // Done whether or not a strike took place; the bolt and its fade belong to Lightning, not to
  // this object.
  Recycle();
}

void LightningWeapon::_FireWeapon2D(InputProcess* inputProcess) {
  Camera* cam = inputProcess ? inputProcess->Camera() : nullptr;
  Lightning* lightning = Lightning::Instance();
  if (!cam || !lightning) return;
  Vector3 p = cam->ScreenToWorldPoint(Vector3(Input::mousePosition()));
  lightning->FireWeapon(p.x, 0);
}

void LightningWeapon::_FireWeapon3D(InputProcess* inputProcess) {
  RaycastHit hit;
  Lightning* lightning = Lightning::Instance();
  if (lightning && inputProcess && inputProcess->Raycast3D(hit))
    lightning->FireWeapon(hit.point.x, hit.point.z);
}

}  // namespace rubble
