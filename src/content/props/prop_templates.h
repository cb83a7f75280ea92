#pragma once
// The props of the Props page, laid out as the mover expects:
//
//   "<Prop>"   root on the default layer: Rigidbody, one collider (its middle
//              at the origin), PhysicsObject with its destroy effect, the
//              model on a child
//
// Weights against the city's: a storey block weighs 1 and breaks at a knock
// of 2, a car weighs 2. Gravity pulls at 4, so a prop let go h units up
// lands at the square root of 8 h units a second.
#include <vector>

#include "platform/scene.h"

namespace rubble {

enum class PropKind { Crate, Barrel, WreckingBall, Container, Beam, Boulder };

struct PropInfo {
  PropKind kind;
  const char* label;  // as the Props page shows it
  const char* icon;   // the page's icon for it
};
const std::vector<PropInfo>& Props();
const Template& PropTemplate(PropKind kind);

}  // namespace rubble
