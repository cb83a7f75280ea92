#pragma once
#include "platform/math.h"

namespace rubble {

// What a lightning strike does to a UFO ship: the ship on the UFO layer takes
// the hit at its own position and is not pushed. The UFO's ship implements
// it; a rigid body on that layer without one is left alone.
class StrikeTarget {
 public:
  virtual void Blasted(const Vector3& position) = 0;

 protected:
  ~StrikeTarget() = default;
};

}  // namespace rubble
