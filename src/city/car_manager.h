#pragma once
#include <vector>

#include "platform/scene.h"

namespace rubble {

class Recyclable;

// The traffic of one street. The street runs along the world x axis between
// two spawn nodes, one lane each: a car placed at a node takes the node's
// rotation and drives along its forward axis until it passes the far end.
// Before its first frame the manager fills the street (`_maxCars` cars, 8
// units apart, half on each lane); then every `_spawnMin`..`_spawnMax`
// seconds it sends a car from a random end. Once a building of the street
// starts to fall (`StopSpawn`), `_maxCars` more spawns are tried and the
// street falls quiet for good. Cars are pooled copies of `_carObjects`.
class CarManager : public Behaviour {
 public:
  Ref<Transform> _leftSpawnNode, _rightSpawnNode;
  std::vector<Ref<Recyclable>> _carObjects;
  float _spawnMin = 1;
  float _spawnMax = 2.5f;
  int _maxCars = 10;
  float _spawnTime = 0;
  bool _raycastSpawn = false;
  bool _randomSpawnAtStart = true;
  bool StopSpawn = false;

  void Start() override;
  void FixedUpdate() override;

  // The initial fill.
  void Spawn();
  // One periodic step: count down, and send a car when the countdown runs out.
  void CheckSpawn();

  // Hands this street to a building placed after its spawners ran: every
  // building spawner and storey block under `building` that has no street yet.
  void AssignToBuilding(SceneObject* building);

  // Cars placed by every manager since the run began (for the stats output).
  static int _spawned;

 private:
  Recyclable* RandomCar() const;
  Recyclable* Place(Recyclable* car, const Vector3& position, const Quaternion& rotation);
};

}  // namespace rubble
