/*
 * Scatters buildings by trial: draw a place, test it with an overlap box, and instantiate only if
 * nothing is hit. Both loops rely on the query seeing the buildings placed just before, or new
 * ones would land inside them. Each building is handed its street after it is placed.
 */
#include "city/city_spawner.h"

#include "city/car_manager.h"

#include "platform/log.h"
#include "platform/physics.h"
#include "platform/random.h"

namespace rubble {

void CitySpawner::Awake() {
  if (_cityTypes.empty() || _cityTypes[0]._buildingsToSpawn.empty()) {
    Log::Once(LogLevel::Error, "city-spawner",
              "a strip spawner has no building kinds; its street stays empty");
    return;
  }
  const auto& choices = _cityTypes[0]._buildingsToSpawn;
  for (;;) {
    bool placed = false;
    // A success starts a fresh round of 100 attempts; an empty choice uses up an attempt too.
    for (int attempt = 0; attempt < 100 && !placed; ++attempt) {
      float x = Random::Range(-25.1f, 20.1f);
      float z = static_cast<float>(Random::Range(-2, 2));
      BuildingToSpawn* pick =
          choices[static_cast<size_t>(Random::Range(0, static_cast<int>(choices.size())))].Get();
      if (!pick) continue;
      // The footprint's y runs along world z. The box reaches from 14.3 to 15.3 in height, so it
      // starts just above the 14.21 at which buildings are placed.
      Vector3 half{pick->_dimensions.x, 0.5f, pick->_dimensions.y};
      int hits = Physics::OverlapBoxNonAlloc(
          {x, 14.8f, z}, half, _colliders.data(), static_cast<int>(_colliders.size()),
          Quaternion::Identity(), LayerMask::All(), QueryTriggerInteraction::UseGlobal);
      if (hits > 0) continue;
      SceneObject* building =
          Instantiate(pick->sceneObject(), {x, 14.21f, z}, Quaternion::Identity());
      if (CarManager* street = _carManager.Get()) street->AssignToBuilding(building);
      placed = true;
    }
    if (!placed) return;
  }
}

void OrthoCitySpawner::SpawnBuildings() {
  if (_buildingsToSpawn.empty()) return;
  while (_numberToSpawn > 0) {
    int index = Random::Range(0, static_cast<int>(_buildingsToSpawn.size()));
    float x = Random::Range(-_spawnRange.x, _spawnRange.x);
    float y = transform()->position().y;
    float z = Random::Range(-_spawnRange.z, _spawnRange.z);
    // Only whether something is there matters, so a buffer of one collider is enough.
    int hits = Physics::OverlapBoxNonAlloc(
        {x, y, z}, {1.8f, 1.8f, 1.8f}, _colliders.data(), static_cast<int>(_colliders.size()),
        Quaternion::Identity(), LayerMask::Of({Layers::Block}), QueryTriggerInteraction::UseGlobal);
    if (hits == 0) {
      // Only misses in a row count towards the limit, so a success clears them.
      _limitChecker = 0;
      --_numberToSpawn;
      SceneObject* building = Instantiate(*_buildingsToSpawn[static_cast<size_t>(index)], {x, y, z},
                                          Quaternion::Identity());
      if (CarManager* street = _carManager.Get()) street->AssignToBuilding(building);
    } else if (++_limitChecker >= 10000) {
      return;
    }
  }
}

}  // namespace rubble
