/*
 * Builds one street under the given parent: two spawn nodes at its ends, facing each other along
 * x, and a CarManager wired to both.
 */
#include "content/city/streets.h"

#include "city/car_manager.h"
#include "pool/recyclable.h"

namespace rubble {

CarManager* AddStreet(Transform* parent, const char* name, const StreetLayout& l) {
  auto* street = SceneObject::Create(name, parent);
  auto* left = SceneObject::Create("LeftSpawnNode", street->transform());
  // A yaw of 90 turns forward from +z to +x, so this end looks into the street.
  left->transform()->SetPositionAndRotation({l.leftX, l.leftY, l.rightwardZ},
                                            Quaternion::Euler(0, 90, 0));
  auto* right = SceneObject::Create("RightSpawnNode", street->transform());
  right->transform()->SetPositionAndRotation({l.rightX, l.rightY, l.leftwardZ},
                                             Quaternion::Euler(0, -90, 0));
  auto* manager = street->AddComponent<CarManager>();
  manager->_leftSpawnNode = left->transform();
  manager->_rightSpawnNode = right->transform();
  // The manager gets each template's Recyclable, not the template; entries are dereferenced here,
  // so none may be null.
  for (const Template* t : l.cars) manager->_carObjects.push_back(t->Get<Recyclable>());
  manager->_spawnMin = l.spawnMin;
  manager->_spawnMax = l.spawnMax;
  manager->_maxCars = l.maxCars;
  manager->_raycastSpawn = l.raycastSpawn;
  return manager;
}

}  // namespace rubble
