#pragma once
#include <vector>

#include "platform/scene.h"

namespace rubble {

class Joint;

// Joints that the portals cut, all but the first.
class JointsConnected : public Behaviour {
 public:
  std::vector<Ref<Joint>> _joints;
  void ClearConnections();
};

}  // namespace rubble
