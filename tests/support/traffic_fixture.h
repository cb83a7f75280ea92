#pragma once
#include <functional>
#include <vector>

#include "platform/physics/force_mode.h"
#include "platform/scene.h"

namespace rubble {
class Car;
class CarManager;
}  // namespace rubble

namespace rubble::test {

// A small car template on the car layer: a 1 x 0.7 x 2 box body of mass 2
// whose bottom lies 0.15 above its origin, on four wheels (or flying, without
// them), exploding with the "TestCarFx" effect and the test boom.
struct CarOptions {
  const char* name = "TestCar";
  bool flying = false;
  float delayRecycling = 0;
  float explosionForce = 0;
  float blastRadius = 0;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
};
const Template& TestCar(const CarOptions& options = {});

// A street along x from leftX to rightX at height y: the left node (lane
// z = -1) faces +x, the right node (lane z = 1) faces -x. `setup` sets the
// manager's fields before it wakes.
CarManager* MakeStreet(float leftX, float rightX, float y, std::vector<const Template*> cars,
                       const std::function<void(CarManager*)>& setup = {});

// Cars out of the pool (active copies).
std::vector<Car*> LiveCars();

}  // namespace rubble::test
