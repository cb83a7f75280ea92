#pragma once
// Low-poly car bodies for the traffic. A body faces +z, is centred on the
// origin in x and z, and its bottom lies at y = 0 with the wheels left out:
// wheels are their own objects (wheel colliders drive the car, their models
// turn), placed from CarProportions. Proportions are a real car's in metres;
// a template builds its car at the scale of its city.
#include <memory>

#include "content/meshes/mesh_builder.h"

namespace rubble {

enum class CarShape {
  Sedan,
  Compact,  // a short hatchback
  Taxi,     // a sedan with the sign on its roof
  Van,
  Pickup,
  Truck,     // a cab in front of a cargo box
  Bus,       // a short city bus
  Rover,     // the moon colony's open buggy, with its mast and dish
  HoverCar,  // the moon colony's flying car: no wheels, glowing hover pods
};

struct CarProportions {
  float length;  // along z
  float width;   // along x
  float height;  // of the whole body above its bottom
  float wheelRadius;
  float wheelBase;   // distance between the front and rear axles (0: no wheels)
  float axleHeight;  // of the axles above the body's bottom
};

CarProportions CarProportionsOf(CarShape shape);

struct CarLook {
  Color32 paint;
  Color32 glass;
  Color32 trim;  // bumpers, the truck's cargo box, the rover's frame
};

std::shared_ptr<Mesh> BuildCarBody(CarShape shape, const CarLook& look, float scale = 1);
// A wheel with its axle along x, centred on the origin.
std::shared_ptr<Mesh> BuildCarWheel(float radius, float width);

}  // namespace rubble
