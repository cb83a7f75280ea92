/*
 * Stacks storeys into buildings and lays out the grid of city blocks. BuildingSpawner draws one
 * template and one yaw, then adds each storey at the _nextSection of the one below, with _building
 * pointing at the latest storey. CityBlockSpawner can name the street only after Instantiate
 * returns, so it goes through AssignToBuilding to reach what was placed.
 */
#include "city/building_spawner.h"

#include "city/building_block.h"
#include "city/car_manager.h"
#include "city/roof_knock.h"
#include "platform/log.h"
#include "platform/random.h"

namespace rubble {
namespace {
BuildingBlock* BlockOf(SceneObject* storey) {
  return storey ? storey->GetComponentInChildren<BuildingBlock>(true) : nullptr;
}
}  // namespace

void BuildingSpawner::Awake() {
  Random::ReseedFromClock();
  if (_buildings.empty() || _minStories < 1) {
    Log::Once(LogLevel::Error, "building-spawner",
              "a building spawner has no storeys; no building stands there");
    return;
  }
  _buildingRand = Random::Range(0, static_cast<int>(_buildings.size()));
  // The upper end is left out: the defaults 1 and 3 give one or two storeys.
  int n = Random::Range(_minStories, _maxStories);
  // The yaw is 0, 15, 30 or 45 degrees.
  float yaw = static_cast<float>(Random::Range(0, 4) * 15);
  Vector3 rot{0, yaw, 0};
  for (int i = 0; i < n; ++i) {
    Vector3 pos = transform()->position();
    if (i > 0) {
      BuildingBlock* below = BlockOf(_building.Get());
      // A storey with no mount point ends the stack early, and for the same reason gets no roof
      // below.
      if (!below || !below->_nextSection) break;
      pos = below->_nextSection->position();
    }
    InstantiateStory(pos, rot);
  }
  if (_noRoof) return;
  BuildingBlock* top = BlockOf(_building.Get());
  if (top && top->_roofPrefab && top->_nextSection) {
    SceneObject* roof = Instantiate(*top->_roofPrefab, top->_nextSection->position(),
                                    Quaternion::Euler(rot), transform());
    if (auto* knock = roof ? roof->GetComponent<RoofKnock>() : nullptr) knock->_block = top;
  }
}

void BuildingSpawner::InstantiateStory(const Vector3& pos, const Vector3& rot) {
  SceneObject* storey = Instantiate(*_buildings[static_cast<size_t>(_buildingRand)], pos,
                                    Quaternion::Euler(rot), transform());
  SceneObject* previous = _building.Get();
  _building = storey;
  BuildingBlock* block = BlockOf(storey);
  if (block) {
    block->CarManager = _carManager;
    // Break switches the block's object off, and a twin still under it would vanish too; the twin
    // therefore moves to the spawner, keeping its world place.
    if (SceneObject* twin = block->ShatteredBlock())
      twin->transform()->SetParent(transform(), true);
  }
  if (previous) {
    storey->transform()->SetParent(previous->transform(), true);
    if (BuildingBlock* below = BlockOf(previous)) below->_aboveBlock = block;
  }
}

void CityBlockSpawner::Awake() {
  NodeSpawner();
}

void CityBlockSpawner::NodeSpawner() {
  if (_nodes.empty()) return;
  for (int row = 0; row < 5; ++row)
    for (int column = 0; column < 5; ++column) {
      float turn = static_cast<float>(Random::Range(0, 4) * 90);
      const Template* node =
          _nodes[static_cast<size_t>(Random::Range(0, static_cast<int>(_nodes.size())))];
      // Row 2, column 3 lies 21 units along x and -14 along z from this object.
      Vector3 pos = transform()->position() + Vector3(7.0f * column, 0, -7.0f * row);
      SceneObject* placed = Instantiate(*node, pos, Quaternion::Euler(0, turn, 0), transform());
      if (static_cast<size_t>(row) < _carManagers.size())
        if (CarManager* street = _carManagers[static_cast<size_t>(row)].Get())
          street->AssignToBuilding(placed);
    }
}

}  // namespace rubble
