/*
 * Fires the black hole and the antimatter charge in a small scene and checks what they do to the
 * bodies around them. The main fixture builds a shooting rig and puts known settings records in
 * the game; its helper aims the pointer, takes a weapon from the pool and fires it. The tests then
 * advance physics steps of 0.02 s and read velocities, references and pool counts. Records and
 * pointer have to be set before the shot. The last fixture starts without records and checks that
 * the game fills them from the weapon templates.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "city/building_block.h"
#include "game/game.h"
#include "input/input_process.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "pool/gfx_effect.h"
#include "pool/pool_manager.h"
#include "support/city_fixture.h"
#include "support/play_fixture.h"
#include "support/traffic_fixture.h"
#include "ui/menu.h"
#include "weapons/bombs/bomb.h"
#include "weapons/gravity/antimatter_explosion.h"
#include "weapons/gravity/black_hole.h"
#include "weapons/register_weapons.h"
#include "weapons/traffic/car.h"

namespace rubble {
namespace {

// Small gravity weapons searching the default, piece and block layers, with
// pooled effects; their records are set per test.
const Template& TestBlackHole() {
  // The static local gives the tests one shared template, so a test that needs other values
  // changes the settings record and leaves the template alone.
  static Template t("BlackHole", [] {
    auto* o = SceneObject::Create("hole");
    auto* w = o->AddComponent<BlackHole>();
    w->_effectRadius = 3;
    w->_force = 10;
    w->_destroyDistance = 0.25f;
    // Car is in this mask so that a car can be swallowed; the antimatter mask below leaves it out.
    w->_effectLayerMask =
        LayerMask::Of({Layers::Default, Layers::Piece, Layers::Block, Layers::Car});
    // A later test counts the vanish effects by this object name, so the two have to stay in step.
    w->_destroyEffect = test::TestEffect("TestVanishFx").Get<GfxEffect>();
    return o;
  });
  return t;
}
const Template& TestAntimatter() {
  static Template t("AntimatterExplosion", [] {
    auto* o = SceneObject::Create("charge");
    auto* w = o->AddComponent<AntimatterExplosion>();
    w->_effectRadius = 3;
    w->_force = 10;
    w->_explosionForce = 5;
    w->_suckedInDistance = 0.25f;
    w->_effectLayerMask = LayerMask::Of({Layers::Default, Layers::Piece, Layers::Block});
    w->_destroyEffect = test::TestEffect("TestAntimatterFx").Get<GfxEffect>();
    return o;
  });
  return t;
}

class GravityWellTest : public test::PlayTest {
 protected:
  explicit GravityWellTest(bool orthographic = true) {
    rig = test::MakeShotRig(canvas, {}, orthographic);
    auto& w = Game::WeaponSettings();
    // The records hold 6 and 20 where the templates hold 3 and 10, so the numbers show which
    // source a weapon used. The values go by position: radius, pull, then the destroy distance
    // here and the explosion force below.
    w.BlackHoleSettings = std::make_shared<BlackHoleSettings>(BlackHoleSettings{6, 20, 0.5f});
    w.AntimatterExplosionSettings =
        std::make_shared<AntimatterExplosionSettings>(AntimatterExplosionSettings{6, 20, 40});
  }
  // A pooled copy fired with the pointer over the world point `at`.
  template <class T>
  T* Fire(const Template& t, const Vector3& at) {
    // The world point is turned into a pointer position first, because the weapon is aimed only by
    // the input it is fired with.
    Vector3 s = rig.camera->WorldToScreenPoint(at);
    Input::SetPointerPosition({s.x, s.y});
    T* w = rig.pool->NewObject(t.Get<T>(), {}, {});
    w->FireWeapon(rig.input);
    return w;
  }
  BlackHole* FireHole(const Vector3& at = {0, 10, 0}) {
    return Fire<BlackHole>(TestBlackHole(), at);
  }
  AntimatterExplosion* FireCharge(const Vector3& at = {0, 10, 0}) {
    return Fire<AntimatterExplosion>(TestAntimatter(), at);
  }
  // A weightless box body.
  static Rigidbody* Body(const Vector3& at, float size = 0.4f) {
    SceneGraph::CreationScope scope;
    auto* o = SceneObject::Create("body");
    o->transform()->SetPosition(at);
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    o->AddComponent<BoxCollider>()->SetSize({size, size, size});
    return rb;
  }
  test::ShotRig rig;
};

TEST_F(GravityWellTest, TheBlackHoleSitsAtThePointerAndItsPullIsATriangleOverTime) {
  BlackHole* hole = FireHole({3, 12, 0});
  EXPECT_NEAR(hole->transform()->position().x, 3, 1e-3);
  EXPECT_NEAR(hole->transform()->position().y, 12, 1e-3);
  EXPECT_EQ(hole->transform()->position().z, 0);
  EXPECT_EQ(hole->EffectRadius, 6);
  EXPECT_EQ(hole->_maxForce, 20);
  Frame();
  EXPECT_EQ(hole->Force, 0);  // the first step
  EXPECT_EQ(hole->DestroyDistance, 0);
  // The first step runs at time 0, so the 125th runs at 2.48 s and gives 20 x 2.48 / 2.5 = 19.84,
  // hence the tolerance of 0.2.
  Step(124);  // 2.5 s: half-time
  EXPECT_NEAR(hole->Force, 20, 0.2f);
  EXPECT_NEAR(hole->DestroyDistance, 0.5f, 0.01f);
  // Step 250 runs at 4.98 s, where the force is 20 x 0.02 / 2.5 = 0.16: nearly gone, but not yet
  // zero.
  Step(125);  // the last step before the end
  EXPECT_LT(hole->Force, 0.2f);
  EXPECT_GT(hole->Force, 0);
  EXPECT_TRUE(hole->sceneObject()->activeSelf());
  Step(2);
  EXPECT_FALSE(hole->sceneObject()->activeSelf());  // back in the pool
}

TEST_F(GravityWellTest, WithoutRecordsBothUseTheirAuthoredValues) {
  // Clearing the settings leaves both record pointers null, which has to happen before either
  // weapon is fired.
  Game::WeaponSettings() = {};
  BlackHole* hole = FireHole();
  EXPECT_EQ(hole->EffectRadius, 3);
  EXPECT_EQ(hole->_maxForce, 10);
  EXPECT_EQ(hole->_maxDestroyDistance, 0.25f);
  AntimatterExplosion* charge = FireCharge();
  EXPECT_EQ(charge->EffectRadius, 3);
  EXPECT_EQ(charge->Force, 10);
  EXPECT_EQ(charge->ExplosionForce, 5);
}

TEST_F(GravityWellTest, BodiesArePulledInAndThoseThatReachTheCentreVanish) {
  // A Ref turns false once its object is destroyed, which a raw pointer could not show. The radius
  // is 6, so the body 4 away is pulled and the one 7 away is not.
  Ref<Rigidbody> outer = Body({4, 10, 0});
  Ref<Rigidbody> beyond = Body({-7, 10, 0});
  FireHole();
  Step(60);
  ASSERT_TRUE(outer);
  EXPECT_LT(outer->velocity().x, -0.5f);  // towards the centre
  EXPECT_EQ(beyond->velocity(), Vector3::Zero());
  Step(120);
  EXPECT_FALSE(outer);  // swallowed
  EXPECT_TRUE(beyond);
}

TEST_F(GravityWellTest, WithNoDestroyDistanceOnlyABodyAtTheVeryCentreVanishes) {
  // The fixture's record is edited in place, before the shot, so the distance stays 0 through the
  // whole triangle.
  Game::WeaponSettings().BlackHoleSettings->DestroyDistance = 0;
  Ref<Rigidbody> centre = Body({0, 10, 0});
  Ref<Rigidbody> near = Body({0.6f, 10, 0});
  FireHole();
  Step(6);  // the first search: five steps of 0.02 fall a hair short of 0.1
  EXPECT_FALSE(centre);
  ASSERT_TRUE(near);
  Step(40);
  ASSERT_TRUE(near);
  EXPECT_EQ(test::LiveObjectsNamed("TestVanishFx"), 1);
}

TEST_F(GravityWellTest, APooledBodyIsGivenBackToItsPoolNotDestroyed) {
  Bomb* bomb =
      rig.pool->NewObject(test::TestBomb({.name = "HoleBomb"}).Get<Bomb>(), {0, 10, 0}, {});
  bomb->sceneObject()->SetLayer(Layers::Default);
  // Gravity is off so that the bomb is still at the centre when the first search comes.
  bomb->sceneObject()->GetComponent<Rigidbody>()->SetUseGravity(false);
  // The Ref must stay valid while the object goes inactive: together these tell a return to the
  // pool from destruction.
  Ref<Bomb> ref = bomb;
  FireHole();
  Step(6);
  ASSERT_TRUE(ref);
  EXPECT_FALSE(bomb->sceneObject()->activeSelf());
  EXPECT_EQ(PoolManager::Waiting("HoleBomb"), 10u);
}

TEST_F(GravityWellTest, ASwallowedCarGoesBackToItsPoolAtOnceAndOnlyOnce) {
  // Its wreck's return is delayed; swallowed, it goes at once.
  Car* car = rig.pool->NewObject(
      test::TestCar({.name = "HoleCar", .flying = true, .delayRecycling = 1.5f}).Get<Car>(),
      {0, 10, 0}, {});
  // The distance grows with the same triangle as the force: 50 x 0.1 / 2.5 = 2 at 0.1 s.
  Game::WeaponSettings().BlackHoleSettings->DestroyDistance = 50;  // 2 at the first search
  FireHole();
  Step(6);
  EXPECT_FALSE(car->sceneObject()->activeSelf());
  // Taken after the first return, so a second return of the same car would show as a higher count.
  const size_t waiting = PoolManager::Waiting("HoleCar");
  Step(120);  // past the wreck's delay, and more searches
  EXPECT_EQ(PoolManager::Waiting("HoleCar"), waiting);
}

struct ShatterCase {
  const char* name;
  float force;
  bool shatters;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ShatterCase; without it a failure would print the parameter as raw bytes.
void PrintTo(const ShatterCase& c, std::ostream* os) {
  *os << c.name;
}
class GravityShatterTest : public GravityWellTest,
                           public ::testing::WithParamInterface<ShatterCase> {};

TEST_P(GravityShatterTest, ABlockAtTheCentreShattersUnlessThereIsNoStrength) {
  Game::WeaponSettings().BlackHoleSettings->Force = GetParam().force;
  SceneObject* storey = Instantiate(test::TestStorey({.name = "HoleStorey"}), {0, 10, 0});
  Frame();
  BuildingBlock* block = storey->GetComponentInChildren<BuildingBlock>();
  // Aiming at the block's own position puts it at the centre, so only the strength decides the
  // outcome.
  FireHole(block->transform()->position());
  Step(250);  // the whole five seconds: enough searches for the random damage
  EXPECT_EQ(block->_shattered, GetParam().shatters);
}
// The case name becomes the end of the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Strength, GravityShatterTest,
                         ::testing::Values(ShatterCase{"Positive", 20, true},
                                           ShatterCase{"Zero", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GravityWellTest, TheCameraIsPutBackWhereItWasWhenTheBlackHoleEnds) {
  Transform* cam = rig.cameraObject->transform();
  const Vector3 start = cam->position();
  FireHole();
  // At 2 s the hole is still running; the 160 steps further down bring the total to 260, past its
  // end at 250.
  Step(100);
  EXPECT_GT(Vector3::Distance(cam->position(), start), 0);  // trembling
  cam->SetPosition(start + Vector3(5, 0, 0));               // the player dragged it meanwhile
  Step(160);
  // The match is exact, so the stored start position is put back. Undoing only the trembling would
  // leave the camera about 5 units to the right.
  EXPECT_EQ(cam->position(), start);
}

TEST_F(GravityWellTest, AntimatterCapturesAtItsCentreAndBlowsOutToTwiceItsRadiusInThePlane) {
  // At 0.1 from the centre this body is inside the capture distance of 0.25, which comes from the
  // template, as the record has no such field.
  Ref<Rigidbody> caught = Body({0.1f, 10, 0});
  // It lies about 9.2 from the centre, between the radius of 6 and the blast's reach of 12; the
  // next body, at 13, is out of both.
  Ref<Rigidbody> outside = Body({9, 10.5f, 2});  // beyond the pull, within twice the radius
  Ref<Rigidbody> far = Body({13, 10, 0});
  AntimatterExplosion* charge = FireCharge();
  Step(6);
  EXPECT_TRUE(caught->isKinematic());
  EXPECT_EQ(caught->transform()->position(), charge->transform()->position());
  EXPECT_EQ(outside->velocity(), Vector3::Zero());  // the charge does not pull beyond its radius
  Step(244);
  EXPECT_TRUE(charge->sceneObject()->activeSelf());
  Step(2);
  EXPECT_FALSE(charge->sceneObject()->activeSelf());
  EXPECT_EQ(test::LiveObjectsNamed("TestAntimatterFx"), 1);
  Frame();
  EXPECT_FALSE(caught->isKinematic());  // let go, not caught again
  EXPECT_GT(caught->velocity().Magnitude(), 1);
  EXPECT_GT(outside->velocity().Magnitude(), 1);
  // The body sits at z 2, so a push straight away from the centre would have a z part; zero shows
  // that the blast is kept in the plane.
  EXPECT_EQ(outside->velocity().z, 0);
  EXPECT_EQ(far->velocity(), Vector3::Zero());
}

class GravityWellThreeD : public GravityWellTest {
 protected:
  GravityWellThreeD() : GravityWellTest(false) {}
};

TEST_F(GravityWellThreeD, FiredAtEmptySkyItWorksWhereThePoolPutIt) {
  const Vector3 poolPlace{5, 3, 7};
  // Two units to the right of the pool place, so a pull to the left proves that the hole works
  // from there. No ground is made, so the pointer's ray has nothing to hit.
  Ref<Rigidbody> body = Body(poolPlace + Vector3(2, 0, 0));
  Input::SetPointerPosition({540, 1900});  // up into the sky
  auto* hole = rig.pool->NewObject(TestBlackHole().Get<BlackHole>(), poolPlace, {});
  hole->FireWeapon(rig.input);
  EXPECT_EQ(hole->transform()->position(), poolPlace);
  Step(60);
  EXPECT_LT(body->velocity().x, -0.5f);
}

TEST_F(GravityWellThreeD, AHitPlacesItFiveUnitsAboveThePoint) {
  test::MakeGround();
  Frame();
  Input::SetPointerPosition({540, 700});
  auto* hole = rig.pool->NewObject(TestBlackHole().Get<BlackHole>(), {}, {});
  hole->FireWeapon(rig.input);
  // The ground's surface is at height 0, so the height is the offset alone.
  EXPECT_NEAR(hole->transform()->position().y, 5, 1e-3);
  EXPECT_GT(hole->transform()->position().z, -20);
}

// Derives from the plain play fixture, as the constructor of GravityWellTest would put records in
// place beforehand.
class GravityDefaults : public test::PlayTest {};

TEST_F(GravityDefaults, TheGameFillsBothRecordsFromTheTemplatesInTheMenu) {
  RegisterWeapons();
  // Starting from empty records means that the values checked below can only have come from the
  // templates.
  Game::WeaponSettings() = {};
  auto* charge = TestAntimatter().Get<AntimatterExplosion>();
  test::ShotRig rig = test::MakeShotRig(canvas, {TestBlackHole().Get<BlackHole>(), charge});
  {
    SceneGraph::CreationScope scope;
    Game* game = SceneObject::Create("Game")->AddComponent<Game>();
    // The menu is set before the first frame, since the game takes the weapon templates from it
    // when it fills the records.
    game->_menu = rig.menu;
  }
  Frame();
  const auto& w = Game::WeaponSettings();
  // An assertion and not an expectation, because the lines below dereference both pointers.
  ASSERT_TRUE(w.BlackHoleSettings && w.AntimatterExplosionSettings);
  EXPECT_EQ(w.BlackHoleSettings->EffectRadius, 3);
  EXPECT_EQ(w.BlackHoleSettings->Force, 10);
  EXPECT_EQ(w.BlackHoleSettings->DestroyDistance, 0.25f);
  EXPECT_EQ(w.AntimatterExplosionSettings->EffectRadius, 3);
  EXPECT_EQ(w.AntimatterExplosionSettings->SuctionForce, 10);
  EXPECT_EQ(w.AntimatterExplosionSettings->ExplosionForce, 5);
}

}  // namespace
}  // namespace rubble
