#pragma once
#include <vector>

#include "platform/scene.h"

namespace rubble {

class CarManager;
class Collider;

// Root of each template the strip spawner places: the footprint half-size
// (x along world x, y along world z).
class BuildingToSpawn : public Behaviour {
 public:
  Vector2 _dimensions;
};

struct CityType {
  std::vector<Ref<BuildingToSpawn>> _buildingsToSpawn;
};

// Scatters buildings over a strip of the ground until 100 attempts in a row
// find no free place. The buildings belong to the street `_carManager`.
class CitySpawner : public Behaviour {
 public:
  std::vector<CityType> _cityTypes;
  Ref<CarManager> _carManager;
  std::vector<Collider*> _colliders = std::vector<Collider*>(50);
  void Awake() override;
};

// Scatters a fixed number of buildings inside a rectangle, refusing places
// where a storey block already stands; gives up after 10 000 misses in a row.
// The buildings belong to the street `_carManager`.
class OrthoCitySpawner : public Behaviour {
 public:
  std::vector<const Template*> _buildingsToSpawn;
  Ref<CarManager> _carManager;
  int _numberToSpawn = 20;
  Vector3 _spawnRange;
  std::vector<Collider*> _colliders = std::vector<Collider*>(1);
  int _limitChecker = 0;
  void Awake() override { SpawnBuildings(); }
  void SpawnBuildings();
};

}  // namespace rubble
