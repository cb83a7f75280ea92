#include <gtest/gtest.h>

#include <algorithm>

#include "city/car_manager.h"
#include "content/city/car_templates.h"
#include "platform/physics.h"
#include "pool/pool_manager.h"
#include "support/city_fixture.h"
#include "support/game_fixture.h"
#include "weapons/traffic/car.h"

namespace rubble {
namespace {

class CarContentTest : public test::GameTest {
 protected:
  CarContentTest() { pool = SceneObject::Create("Pool")->AddComponent<PoolManager>(); }
  PoolManager* pool = nullptr;
};

// The cities' gravities: the moon colony falls at half the others'.
float GravityOf(int city) {
  return city == 4 ? 2.0f : 4.0f;
}

TEST_F(CarContentTest, EveryGroundCarDrivesLevelInItsLaneAtItsSpeed) {
  test::MakeGround(200);
  int lane = 0;
  std::vector<std::pair<Car*, int>> cars;
  for (int city = 0; city < 5; ++city)
    for (const Template* t : CityCars(city)) {
      // One lane per car, each on its own.
      Vector3 at{-150, 0, -150 + 4.0f * static_cast<float>(lane++)};
      // Dropped as the street's first fill drops it: half its box above the road.
      at.y = 0.5f * t->Prototype()->GetComponent<BoxCollider>()->size().y;
      Car* car = pool->NewObject(t->Get<Car>(), at, Quaternion::Euler(0, 90, 0));
      ASSERT_NE(car, nullptr) << t->name();
      car->Spawn(nullptr);
      cars.push_back({car, city});
    }
  // Each city at its own gravity, one city at a time.
  for (int city = 0; city < 5; ++city) {
    Physics::SetGravity({0, -GravityOf(city), 0});
    for (auto& [car, c] : cars) car->sceneObject()->SetActive(c == city);
    for (auto& [car, c] : cars)
      if (c == city) car->Initialise();
    Step(60);  // settled on the springs
    std::vector<float> z0, y0;
    for (auto& [car, c] : cars)
      if (c == city) {
        z0.push_back(car->transform()->position().z);
        y0.push_back(car->transform()->position().y);
      }
    std::vector<float> lowest(z0.size(), 1e9f), highest(z0.size(), -1e9f), drift(z0.size(), 0);
    for (int frame = 0; frame < 250; ++frame) {
      Step(1);
      size_t i = 0;
      for (auto& [car, c] : cars) {
        if (c != city) continue;
        const Vector3 p = car->transform()->position();
        lowest[i] = std::min(lowest[i], p.y);
        highest[i] = std::max(highest[i], p.y);
        drift[i] = std::max(drift[i], std::abs(p.z - z0[i]));
        ++i;
      }
    }
    size_t i = 0;
    for (auto& [car, c] : cars) {
      if (c != city) continue;
      SCOPED_TRACE(car->sceneObject()->name());
      EXPECT_FALSE(car->_carImpacted);
      EXPECT_LT(highest[i] - lowest[i], 0.04f);  // no rocking
      EXPECT_NEAR(y0[i], 0, 0.03f);              // tyres on the road
      EXPECT_LT(drift[i], 0.02f);
      EXPECT_GT(Vector3::Dot(car->transform()->up(), Vector3::Up()), 0.999f);
      const float speed = car->_rb->velocity().x;
      const float want = city == 4 ? 3.0f : Car::kSpeed;
      EXPECT_NEAR(speed, want, 0.25f);
      int grounded = 0;
      for (auto& w : car->_wheels) grounded += w->isGrounded();
      EXPECT_EQ(grounded, 4);
      ++i;
    }
  }
}

}  // namespace
}  // namespace rubble
