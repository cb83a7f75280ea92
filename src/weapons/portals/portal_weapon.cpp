#include "weapons/portals/portal_weapon.h"

#include "input/input_process.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "weapons/portals/portal_controller.h"

namespace rubble {

void PortalWeapon::FireWeapon(InputProcess* inputProcess) {
  FireWeaponBase::FireWeapon(inputProcess);
  // Refused over the interface: the firing steps did not run to give it back.
  if (sceneObject()->activeSelf()) Recycle();
}

void PortalWeapon::_FireWeapon2D(InputProcess* inputProcess) {
  Camera* cam = inputProcess ? inputProcess->Camera() : nullptr;
  PortalController* controller = PortalController::Controller();
  if (cam && controller) {
    Vector3 p = cam->ScreenToWorldPoint(Vector3(Input::mousePosition()));
    controller->ActivatePortal({p.x, p.y, 0});
  }
  Recycle();
}

void PortalWeapon::_FireWeapon3D(InputProcess* inputProcess) {
  RaycastHit hit;
  PortalController* controller = PortalController::Controller();
  // Where the tap meets the city: a portal on the play plane (depth 0) would
  // stand hidden among the 3D city's buildings, away from what was tapped.
  if (controller && inputProcess && inputProcess->Raycast3D(hit))
    controller->ActivatePortal(hit.point);
  Recycle();
}

}  // namespace rubble
