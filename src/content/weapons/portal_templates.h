#pragma once
#include "platform/scene.h"

namespace rubble {

class PortalController;

namespace WeaponTemplates {
inline constexpr int kPortalLayer = 2;  // no blast, ray or drag looks at it
const Template& PortalWeapon();
// The scene's controller and its pair of portals, not yet placed: two rings
// alike but for their colours, each with the other's colour in its film. In
// the side view the rings are drawn in front of the buildings (the camera
// looks straight along z, so they show where their volumes are).
PortalController* BuildPortalPair(bool sideView);
}  // namespace WeaponTemplates

}  // namespace rubble
