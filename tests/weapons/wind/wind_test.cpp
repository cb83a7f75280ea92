/*
 * Fires hurricanes and tornadoes and checks where they stand, what they push or break and when
 * they return to the pool. Fire sets the pointer, takes a weapon from the rig's pool and fires it;
 * Step or Frame then advances time, counted as 0.02 s each. Templates are static and built once,
 * so a test that needs other values changes the pooled instance or Game::WeaponSettings instead.
 * Bodies and ground are made first, with a Frame before firing, wherever a test needs them to be
 * found.
 */
#include <gtest/gtest.h>

#include "city/building_block.h"
#include "game/game.h"
#include "game/weapon_defaults.h"
#include "input/input_process.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "pool/gfx_effect.h"
#include "pool/pool_manager.h"
#include "support/city_fixture.h"
#include "support/play_fixture.h"
#include "ui/menu.h"
#include "weapons/register_weapons.h"
#include "weapons/wind/hurricane.h"
#include "weapons/wind/tornado.h"

namespace rubble {
namespace {

// A pooled effect that stays out, so every hand-out can be counted.
const Template& Kept(const char* name) {
  // One template per name for the whole run: asking again returns the same one, and the references
  // handed out stay valid because entries are never removed.
  static std::map<std::string, std::unique_ptr<Template>> made;
  auto& slot = made[name];
  if (!slot)
    slot = std::make_unique<Template>(name, [] {
      auto* o = SceneObject::Create("fx");
      // Zero means the effect is not recycled at all, rather than at once.
      o->AddComponent<GfxEffect>()->_timeBeforeRecycle = 0;
      return o;
    });
  return *slot;
}

const Template& TestHurricane() {
  static Template t("Hurricane", [] {
    auto* o = SceneObject::Create("hurricane");
    o->SetLayer(test::kProjectileLayer);
    auto* h = o->AddComponent<Hurricane>();
    h->_force = 10;
    h->_effectRadius = 100;  // every gust reaches the bodies of a test
    // Covers the default layer alone, so the hurricane's own object, on the projectile layer, is
    // not among its targets.
    h->_effectLayerMask = LayerMask::Of({Layers::Default});
    // Without a cooldown a test can fire several times in a row with no time passing.
    h->_fireCoolDownTime = 0;
    h->_gustPsPrefab = Kept("TestGust").Get<GfxEffect>();
    h->_particles = SceneObject::Create("storm", o->transform())->AddComponent<ParticleSystem>();
    return o;
  });
  return t;
}

// A funnel of five joints a unit apart whose grabs reach 5 units.
const Template& TestTornado(float length = 5) {
  // Keyed by length, since the builder captures it: the fade cases of 5 and 2 each get a template
  // of their own.
  static std::map<float, std::unique_ptr<Template>> made;
  auto& slot = made[length];
  if (!slot)
    slot = std::make_unique<Template>("Tornado", [length] {
      auto* o = SceneObject::Create("tornado");
      o->SetLayer(test::kProjectileLayer);
      auto* t = o->AddComponent<Tornado>();
      for (int i = 0; i < 5; ++i) {
        auto* j = SceneObject::Create("joint", o->transform());
        // Heights 0 to 4 above the foot, so with the foot at y = 13 joint 3 stands at 16.
        j->transform()->SetLocalPosition({0, static_cast<float>(i), 0});
        t->_joints.push_back(j->transform());
      }
      auto* funnel = SceneObject::Create("funnel", o->transform());
      funnel->AddComponent<MeshFilter>();
      auto* r = funnel->AddComponent<MeshRenderer>();
      r->sharedMaterial = std::make_shared<Material>("Fade");
      t->_rend = r;
      SceneObject::Create("dust", o->transform())->AddComponent<ParticleSystem>();
      t->_length = length;
      t->_effectRadius = 5;
      t->_effectLayerMask = LayerMask::Of({Layers::Default, Layers::Block, Layers::Piece});
      t->_force = 10;
      t->_fireCoolDownTime = 0;
      t->_destroyEffect = Kept("TestSwallow").Get<GfxEffect>();
      return o;
    });
  return *slot;
}

class WindTest : public test::PlayTest {
 protected:
  WindTest() {
    rig = test::MakeShotRig(
        canvas, {TestHurricane().Get<FireWeaponBase>(), TestTornado().Get<FireWeaponBase>()});
  }
  // The pointer is set before firing because the weapon is placed by it, and it stays there
  // afterwards, so a test can repeat the same raycast. The given position is just where the pool
  // puts the object; firing may move it.
  template <class T>
  T* Fire(const Template& t, Vector2 pointer = {540, 960}, Vector3 at = {}) {
    Input::SetPointerPosition(pointer);
    T* w = rig.pool->NewObject(t.Get<T>(), at, Quaternion::Identity());
    w->FireWeapon(rig.input);
    return w;
  }
  // Gravity is off, so any speed a test reads came from the weapon. The mass can vary to tell an
  // acceleration from a force.
  static Rigidbody* Body(const Vector3& at, float mass = 1) {
    auto* o = SceneObject::Create("body");
    o->transform()->SetPosition(at);
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetMass(mass);
    rb->SetUseGravity(false);
    o->AddComponent<BoxCollider>()->SetSize({0.1f, 0.1f, 0.1f});
    return rb;
  }
  // Tilts the camera 30 degrees down and switches it to perspective, so placement goes by what the
  // pointer's ray hits. Call it before Fire.
  void UsePerspective() {
    rig.cameraObject->transform()->SetRotation(Quaternion::Euler(30, 0, 0));
    rig.camera->orthographic = false;
  }
  test::ShotRig rig;
};

TEST_F(WindTest, TheHurricaneBlowsWithItsSavedForceOrItsOwn) {
  RegisterWeapons();
  WeaponSettings s;
  ASSERT_TRUE(WeaponDefaults::Fill(WeaponRecord::Hurricane, rig.menu, s));
  EXPECT_EQ(s.HurricaneSettings->Force, 10);
  // Fill wrote to the local s, not to the game's settings, so this shot falls back on the 10 set
  // in the template. The one below finds saved settings, and their 42 wins.
  EXPECT_EQ(Fire<Hurricane>(TestHurricane())->Force, 10);
  Game::WeaponSettings().HurricaneSettings = std::make_shared<HurricaneSettings>();
  Game::WeaponSettings().HurricaneSettings->Force = 42;
  EXPECT_EQ(Fire<Hurricane>(TestHurricane())->Force, 42);
}

TEST_F(WindTest, TheHurricaneStandsAboveTheStreetExceptAfterAMissInThreeD) {
  EXPECT_EQ(Fire<Hurricane>(TestHurricane())->transform()->position(), Vector3(0, 16, 0));
  UsePerspective();
  test::MakeGround();
  Frame();
  // The pool position (5, 5, 5) differs from the expected one, which proves that a hit on the
  // ground moves the hurricane.
  EXPECT_EQ(Fire<Hurricane>(TestHurricane(), {540, 600}, {5, 5, 5})->transform()->position(),
            Vector3(0, 16, 0));
  // Over the empty sky it blows where the pool put it.
  EXPECT_EQ(Fire<Hurricane>(TestHurricane(), {540, 1900}, {5, 5, 5})->transform()->position(),
            Vector3(5, 5, 5));
}

TEST_F(WindTest, GustsFromTheFirstSecondEveryFifthOfASecondThenBackToThePool) {
  Hurricane* h = Fire<Hurricane>(TestHurricane());
  Step(50);  // one second
  EXPECT_EQ(test::LiveObjectsNamed("TestGust"), 0);
  Step(1);
  EXPECT_EQ(test::LiveObjectsNamed("TestGust"), 1);
  // 250 steps in total make 5 s, and the hurricane is still out; two more steps send it back.
  Step(199);
  EXPECT_TRUE(h->sceneObject()->activeSelf());
  Step(2);
  EXPECT_FALSE(h->sceneObject()->activeSelf());
  int gusts = test::LiveObjectsNamed("TestGust");
  // From second 1 to second 5 at 0.2 s apart gives about 20 gusts, with one either way left for
  // rounding of the step times.
  EXPECT_GE(gusts, 19);
  EXPECT_LE(gusts, 21);
}

TEST_F(WindTest, AGustAcceleratesEveryBodyAlongXWhateverItsMass) {
  Rigidbody* light = Body({0, 16, 0}, 1);
  Rigidbody* heavy = Body({3, 16, 0}, 50);
  Frame();
  Fire<Hurricane>(TestHurricane());
  // Step 51 brings the gust and step 52 turns it into speed. The next gust comes about ten steps
  // later, so exactly one is measured.
  Step(52);  // the first gust and the step that carries it
  EXPECT_NEAR(light->velocity().x, 10 * 0.02f, 1e-4);
  // 50 times the mass, yet the same 0.2: the gust sets an acceleration, not a force divided by
  // mass.
  EXPECT_NEAR(heavy->velocity().x, 10 * 0.02f, 1e-4);
  EXPECT_EQ(light->velocity().y, 0);
}

TEST_F(WindTest, AHurricaneOfForceZeroGustsButMovesNothing) {
  // Saved settings count even when their force is zero; the template's own 10 is not used in their
  // place.
  Game::WeaponSettings().HurricaneSettings = std::make_shared<HurricaneSettings>();
  Rigidbody* body = Body({0, 16, 0});
  Frame();
  Fire<Hurricane>(TestHurricane());
  Step(80);
  EXPECT_GT(test::LiveObjectsNamed("TestGust"), 0);
  EXPECT_EQ(body->velocity(), Vector3::Zero());
}

TEST_F(WindTest, AGustMovesOnlyTheFirstTwoHundredAndFiftyBodiesItFinds) {
  std::vector<Rigidbody*> bodies;
  // Thirteen rows of 20, spaced 0.2 apart. The boxes are 0.1 wide, so none touch and no body can
  // be set moving by a neighbour. All lie well within the radius of 100, leaving the limit of 250
  // as the reason why ten stay still.
  for (int i = 0; i < 260; ++i)
    bodies.push_back(
        Body({0.2f * static_cast<float>(i % 20), 16, 0.2f * static_cast<float>(i / 20)}));
  Frame();
  Fire<Hurricane>(TestHurricane());
  Step(52);
  int moved = 0;
  for (Rigidbody* b : bodies) moved += b->velocity().x > 0;
  EXPECT_EQ(moved, 250);
}

TEST_F(WindTest, TheTornadoStandsOnTheStreetAtTheTappedXWithItsJointsInLine) {
  // Projects a world point at x = 6 to get the pointer. Its y of 4 is deliberately unlike the
  // street's 13, to show that just x is taken from the tap.
  Vector3 screen = rig.camera->WorldToScreenPoint({6, 4, 0});
  Tornado* t = Fire<Tornado>(TestTornado(), {screen.x, screen.y});
  EXPECT_NEAR(t->transform()->position().x, 6, 1e-3);
  EXPECT_EQ(t->transform()->position().y, 13);
  EXPECT_EQ(t->transform()->position().z, 0);
  for (auto& j : t->_joints) EXPECT_NEAR(j->position().x, 6, 1e-3);
  EXPECT_EQ(t->_joints[3]->position().y, 16);  // each keeps its height
}

TEST_F(WindTest, InThreeDTheTornadoStandsOnZZeroAtTheHitsX) {
  UsePerspective();
  test::MakeGround();
  Frame();
  Tornado* t = Fire<Tornado>(TestTornado(), {700, 500});
  RaycastHit hit;
  ASSERT_TRUE(rig.input->Raycast3D(hit));
  // Makes sure the hit itself is off the z = 0 plane; otherwise the next check could not tell a
  // forced zero from a copied one.
  EXPECT_NE(hit.point.z, 0);
  EXPECT_EQ(t->transform()->position(), Vector3(hit.point.x, 13, 0));
}

struct FadeCase {
  const char* name;
  float length;
  // Highest opacity reached, 0.25 x length capped at 1: 5 s would give 1.25 and so stops at 1, 2 s
  // gives 0.5.
  float peak;
};
class TornadoFadeTest : public WindTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(TornadoFadeTest, FadesInWhileActiveAndOutBeforeGoingBackToThePool) {
  const FadeCase& c = GetParam();
  Tornado* t = Fire<Tornado>(TestTornado(c.length));
  float peak = 0;
  int frames = 0;
  while (t->sceneObject()->activeSelf() && frames < 2000) {
    Frame();
    ++frames;
    peak = std::max(peak, t->Opacity());
  }
  EXPECT_NEAR(peak, c.peak, 0.02f);
  // In at 0.25 a second while active, out at 0.5 a second.
  EXPECT_NEAR(frames * 0.02f, c.length + c.peak / 0.5f, 0.1f);
  EXPECT_FALSE(t->sceneObject()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Lengths, TornadoFadeTest,
                         ::testing::Values(FadeCase{"Five", 5, 1}, FadeCase{"Two", 2, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindTest, OnlyStoreysCloserThanItsForceShatterAndBodiesAtItsFootAreSwallowed) {
  // The tornado's foot at (0, 13, 0); its grabs reach 12 units around joints 1 to 3.
  Tornado* t = Fire<Tornado>(TestTornado(), {540, 960});
  // Widened on this instance, not on the shared template. The far storey is about 10.05 from joint
  // 1, so with the usual 5 it would never be grabbed and the limit by force would go untested.
  t->_effectRadius = 12;
  const Vector3 base = t->transform()->position();
  SceneObject* near =
      Instantiate(test::TestStorey({.asleep = false}), base + Vector3(-3.5f, -1, 0), {});
  // Grabbed, but exactly its force (10) away from the foot: never shattered.
  SceneObject* far =
      Instantiate(test::TestStorey({.asleep = false, .name = "Far"}), base + Vector3(0, 0, 10), {});
  Rigidbody* swallowed = Body(base + Vector3(0.25f, 0, 0));
  Rigidbody* flung = Body(base + Vector3(2, 2, 0));
  for (auto* o : {near, far})
    for (auto* rb : o->GetComponentsInChildren<Rigidbody>()) rb->SetUseGravity(false);
  // The swallowed body is destroyed during the steps, so a raw pointer would dangle; the Ref turns
  // false instead.
  Ref<SceneObject> swallowedObject = swallowed->sceneObject();
  Step(60);
  EXPECT_TRUE(near->GetComponentInChildren<BuildingBlock>(true)->_shattered);
  BuildingBlock* farBlock = far->GetComponentInChildren<BuildingBlock>(true);
  EXPECT_FALSE(farBlock->_shattered);
  // Being grabbed costs the far storey no health either.
  EXPECT_EQ(farBlock->_HP, 100);
  EXPECT_FALSE(swallowedObject);
  EXPECT_GE(test::LiveObjectsNamed("TestSwallow"), 1);
  EXPECT_GT(flung->velocity().Magnitude(), 0.5f);
}

// FireWeapon is never called here, which leaves the tornado as a refused shot would: active but
// not fired. Two steps are enough for it to return by itself.
TEST_F(WindTest, ATornadoWhoseFiringWasRefusedGoesBackToThePool) {
  auto* t = rig.pool->NewObject(TestTornado().Get<Tornado>(), {}, {});
  Step(2);
  EXPECT_FALSE(t->sceneObject()->activeSelf());
}

}  // namespace
}  // namespace rubble
