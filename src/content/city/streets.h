#pragma once
// The streets of the cities: a traffic manager between two spawn nodes off
// both ends of the visible city, one lane each way. Cars keep to the right:
// the lane towards +x is the one nearer the side-view camera (smaller z).
#include <vector>

#include "platform/scene.h"

namespace rubble {

class CarManager;

struct StreetLayout {
  float leftX = -50, rightX = 46;
  float leftY = 0, rightY = 0;          // node heights (above the road for raycast spawns)
  float rightwardZ = 0, leftwardZ = 0;  // the lanes towards +x and towards -x
  std::vector<const Template*> cars;
  float spawnMin = 1, spawnMax = 2.5f;
  int maxCars = 10;
  bool raycastSpawn = false;
};

CarManager* AddStreet(Transform* parent, const char* name, const StreetLayout& layout);

}  // namespace rubble
