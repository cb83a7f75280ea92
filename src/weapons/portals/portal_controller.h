#pragma once
#include <array>

#include "platform/scene.h"

namespace rubble {

class Portal;

// Owns the scene's pair of portals; each placement moves the next one, in
// turn, starting with the first.
class PortalController : public Behaviour {
 public:
  static PortalController* Controller() { return _controller.Get(); }
  std::array<Ref<Portal>, 2> _portal;
  int _portalIndex = 0;

  void Awake() override { _controller = this; }
  void ActivatePortal(const Vector3& pos);

 private:
  static Ref<PortalController> _controller;
};

}  // namespace rubble
