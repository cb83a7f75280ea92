/*
 * Places two portals alternately.
 */
#include "weapons/portals/portal_controller.h"

#include "weapons/portals/portal.h"

namespace rubble {

Ref<PortalController> PortalController::_controller;

void PortalController::ActivatePortal(const Vector3& pos) {
  if (Portal* p = _portal[static_cast<size_t>(_portalIndex)].Get()) p->EnablePortal(pos);
  // The turn passes even if the slot was empty: 0, 1, 0.
  _portalIndex = (_portalIndex + 1) % 2;
}

}  // namespace rubble
