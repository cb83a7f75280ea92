#include <gtest/gtest.h>

#include <algorithm>

#include "city/building_block.h"
#include "city/building_spawner.h"
#include "city/car_manager.h"
#include "city/city_spawner.h"
#include "platform/physics.h"
#include "pool/pool_manager.h"
#include "support/city_fixture.h"
#include "support/game_fixture.h"
#include "support/traffic_fixture.h"
#include "weapons/traffic/car.h"

namespace rubble {
namespace {

class CarManagerTest : public test::GameTest {
 protected:
  CarManagerTest() { SceneObject::Create("Pool")->AddComponent<PoolManager>(); }
  void Frame() { Step(1); }

  // The x of every live car on one lane, sorted.
  static std::vector<float> LaneXs(float laneZ) {
    std::vector<float> xs;
    for (Car* c : test::LiveCars())
      if (std::abs(c->transform()->position().z - laneZ) < 0.01f)
        xs.push_back(c->transform()->position().x);
    std::sort(xs.begin(), xs.end());
    return xs;
  }
  static void ExpectXs(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << i;
  }
};

// A street from x -20 (left node) to x 60 (right node).
struct FillCase {
  int cars;
  std::vector<float> leftLane, rightLane;  // the cars' x on each lane
};
class FillTest : public CarManagerTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, FillsBothLanesEightUnitsApart) {
  const FillCase& c = GetParam();
  CarManager* m =
      test::MakeStreet(-20, 60, 5, {&test::TestCar({"FillCar", true})}, [&](CarManager* m) {
        m->_maxCars = c.cars;
        m->_randomSpawnAtStart = false;
      });
  m->Spawn();
  ExpectXs(LaneXs(-1), c.leftLane);
  ExpectXs(LaneXs(1), c.rightLane);
  for (Car* car : test::LiveCars()) EXPECT_FLOAT_EQ(car->transform()->position().y, 5);
}

// The left lane's last car stands at the right node's x.
INSTANTIATE_TEST_SUITE_P(Cars, FillTest,
                         ::testing::Values(FillCase{10, {-12, -4, 4, 12, 60}, {20, 28, 36, 44, 52}},
                                           FillCase{5, {-12, 60}, {36, 44, 52}},
                                           FillCase{3, {60}, {44, 52}}, FillCase{0, {}, {}}));

TEST_F(CarManagerTest, RaycastFillStandsCarsOnTheGroundAndSkipsThoseOverAHole) {
  // Ground (top at y 0) under x < 10 only.
  auto* ground = SceneObject::Create("ground");
  ground->SetLayer(Layers::Ground);
  ground->transform()->SetPosition({-20, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->SetSize({60, 1, 10});
  CarManager* m =
      test::MakeStreet(-20, 20, 0.5f, {&test::TestCar({"RayCar", true})}, [](CarManager* m) {
        m->_maxCars = 10;
        m->_raycastSpawn = true;
        m->_randomSpawnAtStart = false;
      });
  m->Spawn();
  // Left lane: -12, -4, 4 over the ground; 12 and the car at 20 over the hole.
  ExpectXs(LaneXs(-1), {-12, -4, 4});
  // Right lane: 12 over the hole; 4, -4, -12, -20 over the ground.
  ExpectXs(LaneXs(1), {-20, -12, -4, 4});
  for (Car* car : test::LiveCars())  // half the box's 0.7 above the ground point
    EXPECT_NEAR(car->transform()->position().y, 0.35f, 1e-4f);
}

TEST_F(CarManagerTest, TheStreetIsFilledBeforeTheFirstFrame) {
  test::MakeStreet(-20, 60, 5, {&test::TestCar({"StartCar", true})},
                   [](CarManager* m) { m->_spawnMin = m->_spawnMax = 100; });
  Frame();
  EXPECT_EQ(CarManager::_spawned, 11);  // the fill, and the first periodic car
  EXPECT_EQ(test::LiveCars().size(), 11u);
}

TEST_F(CarManagerTest, TheFirstPeriodicCarComesAtTheFirstStepThenOneAnInterval) {
  CarManager* m =
      test::MakeStreet(-20, 20, 5, {&test::TestCar({"TimedCar", true})}, [](CarManager* m) {
        m->_randomSpawnAtStart = false;
        m->_spawnMin = m->_spawnMax = 1;
      });
  Frame();  // starts, then the frame's physics step sends the first car
  EXPECT_EQ(CarManager::_spawned, 1);
  EXPECT_FLOAT_EQ(m->_spawnTime, 1);
  Step(48);
  EXPECT_EQ(CarManager::_spawned, 1);
  Step(4);
  EXPECT_EQ(CarManager::_spawned, 2);
  // A car leaves from one node or the other, at its place and turned its way.
  for (Car* car : test::LiveCars()) {
    float x = car->transform()->position().x;
    EXPECT_TRUE(std::abs(x - -20) < 4.5f || std::abs(x - 20) < 4.5f) << x;
    EXPECT_GT(Vector3::Dot(car->transform()->forward(), Vector3(x < 0 ? 1 : -1, 0, 0)), 0.99f);
  }
}

struct WindDownCase {
  const char* name;
  bool groundUnderNodes;  // raycast spawns: a miss places no car but still counts
  int carsPlaced;
};
class WindDownTest : public CarManagerTest, public ::testing::WithParamInterface<WindDownCase> {};

TEST_P(WindDownTest, AfterTheStopExactlyMaxCarsSpawnsAreTriedThenNone) {
  CarManager* m =
      test::MakeStreet(-20, 20, 0.5f, {&test::TestCar({"WindCar", true})}, [](CarManager* m) {
        m->_randomSpawnAtStart = false;
        m->_raycastSpawn = true;
        m->_spawnMin = m->_spawnMax = 0.02f;  // one try per step
        m->_maxCars = 10;
      });
  if (GetParam().groundUnderNodes) test::MakeGround(40);
  Step(3);
  int before = CarManager::_spawned;
  EXPECT_EQ(before, GetParam().groundUnderNodes ? 3 : 0);
  EXPECT_EQ(m->_maxCars, 10);  // no stop asked: the count is the fill's, untouched
  m->StopSpawn = true;
  Step(9);
  EXPECT_EQ(m->_maxCars, 1);
  Step(1);
  EXPECT_EQ(m->_maxCars, 0);
  Step(20);
  EXPECT_EQ(m->_maxCars, 0);
  EXPECT_EQ(CarManager::_spawned - before, GetParam().carsPlaced);
}

INSTANTIATE_TEST_SUITE_P(Streets, WindDownTest,
                         ::testing::Values(WindDownCase{"OnTheGround", true, 10},
                                           WindDownCase{"OverNothing", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The street link of the buildings: whoever raises a building hands it the
// street, and a storey of it shattering stops that street.
class StreetLinkTest : public CarManagerTest {
 protected:
  CarManager* Street() {
    return test::MakeStreet(-20, 20, 0.5f, {&test::TestCar({"LinkCar", true})},
                            [](CarManager* m) { m->_randomSpawnAtStart = false; });
  }
};

TEST_F(StreetLinkTest, ABuildingSpawnerHandsItsStreetToEveryStorey) {
  CarManager* street = Street();
  BuildingSpawner* spawner;
  {
    SceneGraph::CreationScope scope;
    auto* o = SceneObject::Create("spawner");
    spawner = o->AddComponent<BuildingSpawner>();
    spawner->_buildings = {&test::TestStorey()};
    spawner->_minStories = 3;
    spawner->_maxStories = 4;
    spawner->_carManager = street;
  }
  auto blocks = spawner->sceneObject()->GetComponentsInChildren<BuildingBlock>(true);
  ASSERT_EQ(blocks.size(), 3u);
  for (BuildingBlock* b : blocks) EXPECT_EQ(b->CarManager.Get(), street);
}

TEST_F(StreetLinkTest, ShatteringAStoreyOfTheStreetStopsItsTraffic) {
  CarManager* street = Street();
  CarManager* other = Street();
  SceneObject* storey = Instantiate(test::TestStorey());
  street->AssignToBuilding(storey);
  Frame();
  BuildingBlock* block = storey->GetComponentInChildren<BuildingBlock>(true);
  EXPECT_FALSE(street->StopSpawn);
  block->Shatter(2);  // survives: the traffic goes on
  EXPECT_FALSE(street->StopSpawn);
  block->Shatter(0);
  EXPECT_TRUE(street->StopSpawn);
  EXPECT_FALSE(other->StopSpawn);
  // A block without a street shatters without touching any.
  SceneObject* lone = Instantiate(test::TestStorey(), {30, 0, 0});
  Frame();
  lone->GetComponentInChildren<BuildingBlock>()->Shatter(0);
  EXPECT_FALSE(other->StopSpawn);
}

TEST_F(StreetLinkTest, AStreetClaimsOnlyBuildingsWithoutOne) {
  CarManager* first = Street();
  CarManager* second = Street();
  SceneObject* storey = Instantiate(test::TestStorey());
  first->AssignToBuilding(storey);
  second->AssignToBuilding(storey);
  EXPECT_EQ(storey->GetComponentInChildren<BuildingBlock>(true)->CarManager.Get(), first);
}

TEST_F(StreetLinkTest, TheRectangleSpawnerHandsItsStreetToWhatItPlaces) {
  CarManager* street = Street();
  OrthoCitySpawner* spawner;
  {
    SceneGraph::CreationScope scope;
    spawner = SceneObject::Create("city")->AddComponent<OrthoCitySpawner>();
    spawner->_buildingsToSpawn = {&test::TestStorey()};
    spawner->_numberToSpawn = 3;
    spawner->_spawnRange = {30, 0, 1};
    spawner->_carManager = street;
  }
  auto blocks = SceneGraph::Current().FindObjectsOfType<BuildingBlock>();
  ASSERT_EQ(blocks.size(), 3u);
  for (BuildingBlock* b : blocks) EXPECT_EQ(b->CarManager.Get(), street);
}

}  // namespace
}  // namespace rubble
