/*
 * Checks how a pooled car flies or drives, loses hit points, explodes and returns to the pool.
 * Each car is taken from the pool and then spawned on a street or on none, which is the order a
 * test must keep. Damage arrives through hand-made collisions or direct impacts, so its speed is
 * exact, while driving and falling run through stepped physics. The static counters on the car,
 * the pool's waiting count and the list of played clips show that an explosion or a return
 * happened once and not several times.
 */
#include <gtest/gtest.h>

#include "city/building_block.h"
#include "city/car_manager.h"
#include "game/game.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "pool/pool_manager.h"
#include "presentation/audio_controller.h"
#include "presentation/shake_manager.h"
#include "support/city_fixture.h"
#include "support/game_fixture.h"
#include "support/play_fixture.h"
#include "support/traffic_fixture.h"
#include "weapons/traffic/car.h"

namespace rubble {
namespace {

class CarTest : public test::GameTest {
 protected:
  CarTest() {
    SceneGraph::CreationScope scope;
    pool = SceneObject::Create("Pool")->AddComponent<PoolManager>();
    auto* audio = SceneObject::Create("Audio");
    // The pointer is static and may still hold the controller of an earlier test, so it is cleared
    // before the new one is added.
    AudioController::Controller = nullptr;
    audio->AddComponent<AudioController>()->_audioSource = audio->AddComponent<AudioSource>();
  }
  // A car out of the pool for `street`, at `at` facing +x.
  Car* Take(const test::CarOptions& options, Vector3 at, CarManager* street = nullptr) {
    // Turning by 90 degrees about y points the car's forward axis, +z, along +x. Without a street
    // the car has no end node at which to be recycled.
    Car* car = pool->NewObject(test::TestCar(options).Get<Car>(), at, Quaternion::Euler(0, 90, 0));
    car->Spawn(street);
    return car;
  }
  // A static box on a layer, for collisions to come from.
  static Collider* Obstacle(int layer) {
    auto* o = SceneObject::Create("obstacle");
    o->SetLayer(layer);
    // Far below everything, so the box never meets a car by itself. It only serves as the other
    // side of a collision built by hand.
    o->transform()->SetPosition({0, -50, 0});
    return o->AddComponent<BoxCollider>();
  }
  // Calls the collision callback with a relative velocity whose length is exactly `speed`. This
  // lets the cases sit right on a threshold, which simulated contacts could not do reliably.
  static void Touch(Car* car, Collider* other, float speed) {
    Collision c;
    c.collider = other;
    c.relativeVelocity = {0, speed, 0};
    car->OnCollisionEnter(c);
  }
  static size_t Played(const char* clip) {
    size_t n = 0;
    for (auto& p : AudioMixer::Current()->played()) n += p.clip == clip;
    return n;
  }
  PoolManager* pool = nullptr;
};

struct Knock {
  int layer;
  float speed;
};
// The knocks are applied in order to a single car; the other fields are its state after the last
// one.
struct ContactCase {
  const char* name;
  std::vector<Knock> knocks;
  float hp;
  bool impacted, exploded;
};
class ContactTest : public CarTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ContactTest, KnocksCostHitPointsByTheirSpeed) {
  const ContactCase& c = GetParam();
  Car* car = Take({"KnockCar", true}, {0, 5, 0});
  // The cases run without a physics step, so only these knocks can change the car.
  for (const Knock& k : c.knocks) Touch(car, Obstacle(k.layer), k.speed);
  EXPECT_FLOAT_EQ(car->_hp, c.hp);
  EXPECT_EQ(car->_carImpacted, c.impacted);
  EXPECT_EQ(car->Exploded(), c.exploded);
  EXPECT_EQ(Car::_explodedCount, c.exploded ? 1 : 0);
}

constexpr int kGround = Layers::Ground, kBuilding = Layers::Block;
// Both limits are strict: a speed of 1 costs nothing and 5 costs a single point. Above 5 a
// building takes the car from 3 to -1 and explodes it, while the ground takes it to 0 without
// marking it as hit. Such a wreck explodes at its next knock over 1, going from 0 to -1. Three
// knocks of 2 also end at 0 but do explode, so hit points alone don't tell whether a car has
// exploded.
INSTANTIATE_TEST_SUITE_P(
    Speeds, ContactTest,
    ::testing::Values(
        ContactCase{"ExactlyOneDoesNothing", {{kBuilding, 1}}, 3, false, false},
        ContactCase{"JustOverOneCostsOne", {{kBuilding, 1.01f}}, 2, true, false},
        ContactCase{"ExactlyFiveCostsOnlyOne", {{kBuilding, 5}}, 2, true, false},
        ContactCase{"OverFiveOnABuildingExplodes", {{kBuilding, 5.01f}}, -1, true, true},
        ContactCase{"TheGroundNeverCosts", {{kGround, 4.99f}, {kGround, 5}}, 3, false, false},
        ContactCase{
            "HardOnTheGroundLeavesAWreckThatStillDrives", {{kGround, 5.01f}}, 0, false, false},
        ContactCase{"AWrecksNextKnockExplodesIt",
                    {{kGround, 5.01f}, {Layers::Default, 1.01f}},
                    -1,
                    true,
                    true},
        ContactCase{"ThreeKnocksExplode",
                    {{kBuilding, 2}, {Layers::Piece, 2}, {Layers::Car, 2}},
                    0,
                    true,
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarTest, AFlyingCarKeepsItsHeightUntilTouchedOrHit) {
  Car* touched = Take({"Flyer", true}, {0, 5, 0});
  // Ten units away in z, so the two cars fly side by side without touching.
  Car* hit = Take({"Flyer", true}, {0, 5, 10});
  Step(100);
  for (Car* car : {touched, hit}) {
    EXPECT_NEAR(car->transform()->position().y, 5, 1e-3f);
    EXPECT_NEAR(car->transform()->position().x, 8, 0.1f);  // 4 units a second along +x
  }
  Touch(touched, Obstacle(kGround), 0.5f);  // too soft to hurt, enough to wake gravity
  hit->Impact(0.5f);
  // One more second at 4 units a second brings x from 8 to about 12, while gravity takes about 5
  // off the height.
  Step(50);
  EXPECT_LT(touched->transform()->position().y, 4);
  EXPECT_GT(touched->transform()->position().x, 11);  // still flying on
  EXPECT_FALSE(touched->_carImpacted);
  EXPECT_LT(hit->transform()->position().y, 4);
}

TEST_F(CarTest, AGroundCarDrivesOnItsWheelsAndLeavesOneUnitPastTheFarNode) {
  test::MakeGround(80);
  // With a maximum of 0 the street puts out no cars of its own, so the car taken here is the only
  // one on it.
  CarManager* street = test::MakeStreet(-10, 10, 0, {}, [](CarManager* m) { m->_maxCars = 0; });
  Car* car = Take({"Driver"}, {-5, 0.2f, -1}, street);
  Ref<Car> handle = car;
  float lastX = -100;
  int frames = 0;
  while (handle->sceneObject()->activeSelf() && frames < 500) {
    // Read before the step, because the step that recycles the car may leave its position
    // meaningless for the check.
    lastX = car->transform()->position().x;
    Step(1);
    ++frames;
    if (frames == 100) {  // on its wheels, upright, near its speed
      float speed = car->_rb->velocity().Magnitude();
      EXPECT_GT(speed, 3);
      EXPECT_LT(speed, 5);
      EXPECT_GT(Vector3::Dot(car->transform()->up(), Vector3::Up()), 0.99f);
      EXPECT_NEAR(car->transform()->position().z, -1, 0.05f);
    }
  }
  EXPECT_FALSE(handle->sceneObject()->activeSelf());  // back in the pool
  // The position test runs before each step moves the car by under 0.1.
  EXPECT_GE(lastX, 11);
  EXPECT_LT(lastX, 11.1f);
  EXPECT_EQ(Car::_recycledAtEnds, 1);
}

TEST_F(CarTest, AHitCarStopsDrivingAndStaysOnTheStreet) {
  test::MakeGround(80);
  CarManager* street = test::MakeStreet(-10, 10, 0, {}, [](CarManager* m) { m->_maxCars = 0; });
  Car* car = Take({"Stopped"}, {8, 0.2f, -1}, street);
  Step(10);
  car->CarImpacted();
  // The car starts 3 units short of the recycling point at x 11. Had it kept driving at about 4 a
  // second, these six seconds would have sent it back to the pool, so being active still means it
  // stopped.
  Step(300);
  EXPECT_TRUE(car->sceneObject()->activeSelf());
  EXPECT_LT(car->_rb->velocity().Magnitude(), 0.5f);  // rolled out; the motors are off
  for (auto& w : car->_wheels) EXPECT_EQ(w->motorTorque, 0);
}

TEST_F(CarTest, WithoutDamageAnExplosionShowsShakesAndSoundsButBlastsNothing) {
  // This setting is shared by the whole game, so both explosion tests set it themselves and don't
  // rely on a default.
  Game::GameSettings().CarExplosionCauseDamage = false;
  Car* car = Take({"Boomer", true, 0, 50, 4}, {0, 5, 0});
  Ref<Rigidbody> near = Take({"Bystander", true}, {0, 5, 2})->_rb;
  Step(1);
  // This is the car's own method, which sets off the explosion, and not the removal of its scene
  // object.
  car->Destroy();
  EXPECT_EQ(test::LiveObjectsNamed("TestCarFx"), 1);
  EXPECT_FLOAT_EQ(ShakeManager::_shakeIntensity, car->_shakeAmount);
  EXPECT_EQ(Played("boom"), 1u);
  EXPECT_FALSE(car->sceneObject()->activeSelf());  // no delay: straight back to the pool
  Step(2);
  // The bystander cruises at 4, so staying under 4.5 means that the explosion 2 units away gave it
  // no push.
  EXPECT_LT(near->velocity().Magnitude(), 4.5f);
  EXPECT_FALSE(near->sceneObject()->GetComponent<Car>()->_carImpacted);
}

TEST_F(CarTest, WithDamageAnExplosionBlastsWhatIsAroundWithItsAuthoredValues) {
  Game::GameSettings().CarExplosionCauseDamage = true;
  Car* car = Take({"Boomer", true, 0, 50, 4}, {0, 5, 0});
  Car* bystander = Take({"Bystander", true}, {0, 5, 2});
  // On the other side of the car from the bystander, so the blast has to reach both ways.
  SceneObject* storey = Instantiate(test::TestStorey(), {0, 0, -3});
  Step(1);
  car->Impact(10);
  EXPECT_TRUE(bystander->_carImpacted);  // within the radius: stopped and thrown
  EXPECT_TRUE(storey->GetComponentInChildren<BuildingBlock>(true)->_shattered);
  EXPECT_EQ(Car::_explodedCount, 1);  // the blast found the exploding car too, and spared it
}

TEST_F(CarTest, AWreckExplodesOnceAndReturnsToThePoolOnce) {
  // The third option is the time the wreck lingers: 1.5 seconds, or 75 steps.
  Car* car = Take({"Wreck", true, 1.5f}, {0, 5, 0});
  Step(1);
  // Counted while the car is out, so its return adds exactly one. A second return of the same car
  // would show as two.
  size_t waiting = PoolManager::Waiting("Wreck");
  car->Impact(5);
  for (int i = 0; i < 10; ++i) {  // knocks while the wreck lingers
    Touch(car, Obstacle(kBuilding), 8);
    Step(1);
  }
  EXPECT_TRUE(car->sceneObject()->activeSelf());
  EXPECT_EQ(Car::_explodedCount, 1);
  EXPECT_EQ(test::LiveObjectsNamed("TestCarFx"), 1);
  EXPECT_EQ(Played("boom"), 1u);
  // Together with the 10 steps above this makes 90, past the 75 the wreck waits.
  Step(80);
  EXPECT_FALSE(car->sceneObject()->activeSelf());
  EXPECT_EQ(PoolManager::Waiting("Wreck"), waiting + 1);
}

TEST_F(CarTest, ACarLeavingThroughADelayedRecycleAsksOnce) {
  CarManager* street = test::MakeStreet(-10, 10, 5, {}, [](CarManager* m) { m->_maxCars = 0; });
  // At 0.08 units a step the car passes x 11 on its second step. It stays active for another
  // second, 50 steps, and is beyond the end on each of them, so it could ask for its return again
  // and again.
  Car* car = Take({"Slowpoke", true, 1}, {10.9f, 5, -1}, street);
  size_t waiting = PoolManager::Waiting("Slowpoke");
  Step(40);  // past the end after a few steps; the return waits a second
  EXPECT_TRUE(car->sceneObject()->activeSelf());
  Step(20);
  EXPECT_FALSE(car->sceneObject()->activeSelf());
  EXPECT_EQ(PoolManager::Waiting("Slowpoke"), waiting + 1);
  EXPECT_EQ(Car::_recycledAtEnds, 1);
}

TEST_F(CarTest, AReusedCarDrivesAgainUprightAndWhole) {
  // The last option freezes rotation about z. The explosion lifts that constraint, so a reused car
  // has to get it back from somewhere other than its own current state.
  const test::CarOptions upright{"Reused", true, 0, 0, 0, RigidbodyConstraints::FreezeRotationZ};
  Car* car = Take(upright, {0, 5, 0});
  car->Impact(10);
  ASSERT_FALSE(car->sceneObject()->activeSelf());
  EXPECT_EQ(car->_rb->constraints(), RigidbodyConstraints::None);  // the wreck tumbled free
  Car* again = nullptr;
  // The pool may hand out other copies first, so cars are taken until the exploded one comes round
  // again. None of the extra cars is returned.
  for (int i = 0; i < 20 && again != car; ++i) again = Take(upright, {0, 5, 0});
  ASSERT_EQ(again, car);
  EXPECT_FLOAT_EQ(again->_hp, 3);
  EXPECT_FALSE(again->_carImpacted);
  EXPECT_FALSE(again->Exploded());
  EXPECT_FALSE(again->_rb->useGravity());
  EXPECT_EQ(again->_rb->constraints(), RigidbodyConstraints::FreezeRotationZ);
  // The starting speed is set again on spawning, along the +x the car faces.
  EXPECT_NEAR(again->_rb->velocity().x, 4, 1e-4f);
}

}  // namespace
}  // namespace rubble
