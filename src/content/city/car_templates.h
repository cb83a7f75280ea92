#pragma once
// The traffic's car templates, city by city. A car template is laid out as
// the traffic expects:
//
//   "<City><Kind>"   root on the car layer (18), origin on the road under the
//                    car's middle: Rigidbody, BoxCollider round the body
//                    (clear of the road), a Car (or Car2..Car6), WheelSpin
//     "model"        the body mesh
//     "wheel" x 4    WheelCollider at the axle, its "tyre" model turning
//                    (none on a flying car)
//
// Side views drive their cars at 0.62 of a real car's size, so a car is
// under the four units that the shortest spawn interval leaves between two
// cars of a lane; the 3D city at 0.3, so its lanes keep clear of the
// buildings that a turned storey pushes out over its two-unit streets.
// Ground cars roll at about the speed they are launched with (4 units a
// second): the tyres' grip caps their push, drag balances it.
#include <vector>

#include "platform/scene.h"

namespace rubble {

// The ground traffic of a city number (0..4).
const std::vector<const Template*>& CityCars(int cityNumber);
// The moon colony's flying cars.
const std::vector<const Template*>& FlyingCars();

inline constexpr float kSideViewCarScale = 0.62f;
inline constexpr float kPerspectiveCarScale = 0.3f;

}  // namespace rubble
