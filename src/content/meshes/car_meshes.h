#pragma once
// Low-poly car bodies for the traffic. A body faces +z, is centred on the
// origin in x and z, and its bottom lies at y = 0 with the wheels left out:
// wheels are their own objects (wheel colliders turn them), placed from
// CarProportions.
#include <memory>

#include "content/meshes/mesh_builder.h"

namespace rubble {

enum class CarShape { Sedan, Van, Pickup, Bus };

struct CarProportions {
  float length;  // along z
  float width;   // along x
  float height;  // of the whole body above its bottom
  float wheelRadius;
  float wheelBase;   // distance between the front and rear axles
  float axleHeight;  // of the axles above the body's bottom
};

CarProportions CarProportionsOf(CarShape shape);

struct CarLook {
  Color32 paint;
  Color32 glass;
  Color32 trim;  // bumpers
};

std::shared_ptr<Mesh> BuildCarBody(CarShape shape, const CarLook& look);
// A wheel with its axle along x, centred on the origin.
std::shared_ptr<Mesh> BuildCarWheel(float radius, float width);

}  // namespace rubble
