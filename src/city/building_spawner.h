#pragma once
#include <vector>

#include "platform/scene.h"

namespace rubble {

class BuildingBlock;
class CarManager;

// Stacks one building of storeys on its own spot, all of one template and
// one yaw, caps it with the top storey's roof, and hands every storey the
// traffic manager of its street.
class BuildingSpawner : public Behaviour {
 public:
  std::vector<const Template*> _buildings;
  int _minStories = 1;
  int _maxStories = 3;
  bool _noRoof = false;
  Ref<CarManager> _carManager;
  int _buildingRand = 0;
  Ref<SceneObject> _building;

  void Awake() override;

 private:
  void InstantiateStory(const Vector3& pos, const Vector3& rot);
};

// Lays a 5 x 5 grid of city-block templates, 7 units apart, each turned by a
// random multiple of 90 degrees. The buildings of row r belong to the street
// `_carManagers[r]` in front of it, when there is one.
class CityBlockSpawner : public Behaviour {
 public:
  std::vector<const Template*> _nodes;
  std::vector<Ref<CarManager>> _carManagers;
  void Awake() override;
  void NodeSpawner();
};

}  // namespace rubble
