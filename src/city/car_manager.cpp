/*
 * Fills a street with pooled cars, then keeps feeding it. Start runs Spawn once and FixedUpdate
 * drives the countdown in CheckSpawn; both go through Place, which takes a copy from the pool,
 * tells a TrafficCar its manager and counts it. With _raycastSpawn set, a ray down to the Ground
 * layer gives the height, and a miss means no car. _maxCars is the size of the fill and also the
 * number that StopSpawn runs down.
 */
#include "city/car_manager.h"

#include "city/building_block.h"
#include "city/building_spawner.h"
#include "city/traffic_car.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/time.h"
#include "pool/pool_manager.h"

namespace rubble {

int CarManager::_spawned = 0;
static const bool kSpawnedReset =
    Statics::Register(StaticLifetime::Run, [] { CarManager::_spawned = 0; });

namespace {
constexpr float kFillSpacing = 8;

LayerMask GroundMask() {
  return LayerMask::Of({LayerNames::NameToLayer("Ground")});
}

// Half the height of a car template's box: how far a car stands above the
// ground point the fill found for it.
float HalfBoxHeight(Recyclable* car) {
  auto* box = car->sceneObject()->GetComponent<BoxCollider>();
  return box ? 0.5f * box->ScaledShape().size.y : 0;
}
}  // namespace

void CarManager::Start() {
  if (_randomSpawnAtStart) Spawn();
}

void CarManager::FixedUpdate() {
  CheckSpawn();
}

Recyclable* CarManager::RandomCar() const {
  if (_carObjects.empty()) return nullptr;
  return _carObjects[static_cast<size_t>(Random::Range(0, static_cast<int>(_carObjects.size())))]
      .Get();
}

Recyclable* CarManager::Place(Recyclable* car, const Vector3& position,
                              const Quaternion& rotation) {
  PoolManager* pool = PoolManager::Instance();
  if (!car || !pool) return nullptr;
  Recyclable* copy = pool->NewObject(car, position, rotation);
  if (auto* driver = dynamic_cast<TrafficCar*>(copy)) driver->Spawn(this);
  if (copy) ++_spawned;
  return copy;
}

void CarManager::Spawn() {
  Transform* left = _leftSpawnNode.Get();
  Transform* right = _rightSpawnNode.Get();
  if (_maxCars < 1 || !left || !right) return;
  int h = _maxCars / 2;
  float x = left->position().x;
  // With ten cars and nodes at x -40 and 40, the left lane gets -32, -24, -16, -8 and then 40, as
  // the step that brings h to 0 moves x to the right node. The right lane follows with 32, 24, 16,
  // 8 and 0.
  for (int i = 0; i < _maxCars; ++i) {
    Transform* node;
    if (h >= 1) {
      node = left;
      --h;
      if (h == 0)
        x = right->position().x;
      else
        x += kFillSpacing;
    } else {
      node = right;
      x -= kFillSpacing;
    }
    Recyclable* car = RandomCar();
    Vector3 at{x, node->position().y, node->position().z};
    if (!_raycastSpawn) {
      Place(car, at, node->rotation());
      continue;
    }
    // The ray starts 10 above the node and runs 11, so it finds ground down to 1 below the node.
    RaycastHit hit;
    if (!car || !Physics::Raycast(at + Vector3(0, 10, 0), Vector3::Down(), hit, 11, GroundMask(),
                                  QueryTriggerInteraction::Ignore))
      continue;
    if (Recyclable* placed = Place(car, hit.point, node->rotation()))
      placed->transform()->SetPosition(hit.point + Vector3(0, HalfBoxHeight(car), 0));
  }
}

void CarManager::CheckSpawn() {
  if (_maxCars < 1) return;
  _spawnTime -= Time::deltaTime();
  if (_spawnTime > 0) return;
  // Drawn before the attempt, so a try that places nothing still waits a full interval.
  _spawnTime = Random::Range(_spawnMin, _spawnMax);
  Transform* node = Random::Range(0, 2) == 0 ? _rightSpawnNode.Get() : _leftSpawnNode.Get();
  Recyclable* car = RandomCar();
  if (node) {
    if (!_raycastSpawn) {
      Place(car, node->position(), node->rotation());
    } else {
      RaycastHit hit;
      if (Physics::Raycast(node->position() + Vector3(0, 10, 0), Vector3::Down(), hit, 20,
                           GroundMask(), QueryTriggerInteraction::Ignore))
        Place(car, hit.point + Vector3(0, 0.05f, 0), node->rotation());
    }
  }
  // Each try counts, even one that placed no car: from 10, the tenth try brings _maxCars to 0 and
  // the check at the top ends the traffic.
  if (StopSpawn) --_maxCars;
}

// Inactive objects are searched too, and a street that is already set stays.
void CarManager::AssignToBuilding(SceneObject* building) {
  if (!building) return;
  for (BuildingSpawner* s : building->GetComponentsInChildren<BuildingSpawner>(true))
    if (!s->_carManager) s->_carManager = this;
  for (BuildingBlock* b : building->GetComponentsInChildren<BuildingBlock>(true))
    if (!b->CarManager) b->CarManager = this;
}

}  // namespace rubble
