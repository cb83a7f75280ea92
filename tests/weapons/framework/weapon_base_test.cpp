/*
 * Checks the two halves of the weapon base with a minimal weapon. The blast tests call Blast or
 * CheckDisintegrate directly, passing over the firing entry, and look at which bodies are
 * destroyed, pushed, damaged or left alone according to layer, distance and settings. The firing
 * tests go through FireWeapon and look at the shared cooldown and at which camera step ran.
 * Destruction and pushes show only after a further frame, so most blasts are followed by one
 * before the bodies are read.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "city/building_block.h"
#include "city/combine_shatter_mesh.h"
#include "city/debris_manager.h"
#include "input/input_process.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/time.h"
#include "pool/gfx_effect.h"
#include "pool/pool_manager.h"
#include "presentation/sky_changer.h"
#include "support/city_fixture.h"
#include "support/play_fixture.h"
#include "support/traffic_fixture.h"
#include "weapons/framework/fire_weapon_base.h"
#include "weapons/traffic/car.h"

namespace rubble {
namespace {

// A weapon that opens the protected blast model and counts its firing steps.
class Blaster : public FireWeaponBase {
 public:
  int steps2D = 0, steps3D = 0, initialised = 0;
  using WeaponBase::Blast;
  using WeaponBase::CheckDisintegrate;
  // The pool calls this when it hands out a copy; the recycling test relies on the count.
  void Initialise() override { ++initialised; }

 protected:
  // The steps only count, so whatever else FireWeapon changes comes from the base class.
  void _FireWeapon2D(InputProcess*) override { ++steps2D; }
  void _FireWeapon3D(InputProcess*) override { ++steps3D; }
};

class BlastTest : public test::PlayTest {
 protected:
  BlastTest() {
    SceneGraph::CreationScope scope;
    SceneObject::Create("Pool")->AddComponent<PoolManager>();
    auto* o = SceneObject::Create("Blaster");
    o->SetLayer(test::kProjectileLayer);
    blaster = o->AddComponent<Blaster>();
    // Ground is left out, so Blast's query does not return it. The ground case further down calls
    // CheckDisintegrate directly and shows that the layer is refused there too.
    blaster->_blastHitLayerMask =
        LayerMask::Of({Layers::Default, Layers::Piece, Layers::Block, Layers::Car});
    blaster->_debrisPsPrefab = test::TestEffect("TestDebrisFx").Get<GfxEffect>();
    blaster->ExplosionForce = 50;
    // With this reach, bodies 3 units away are hit and those at 8 are not. The tests change it or
    // the force where they need other values.
    blaster->BlastRadius = 5;
  }
  // A floating box body on a layer.
  static Rigidbody* Body(const Vector3& at, int layer = Layers::Default, float size = 1) {
    // Gravity is off, so a velocity seen later can only come from the blast or from a contact.
    auto* o = SceneObject::Create("body");
    o->SetLayer(layer);
    o->transform()->SetPosition(at);
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    o->AddComponent<BoxCollider>()->SetSize({size, size, size});
    return rb;
  }
  int DebrisEffects() const { return test::LiveObjectsNamed("TestDebrisFx"); }
  Blaster* blaster = nullptr;
};

TEST_F(BlastTest, ZeroRadiusFindsOnlyCollidersContainingThePoint) {
  blaster->BlastRadius = 0;
  // With this reach, a body that survives was missed by the query and not spared for its distance.
  blaster->_disintegrateRadius = 100;  // everything found is disintegrated
  // A box of size 2 centred at 0.3 spans -0.7 to 1.3 and so contains the blast point.
  Ref<Rigidbody> containing = Body({0.3f, 0, 0}, Layers::Default, 2);
  Ref<Rigidbody> beside = Body({1.6f, 0, 0}, Layers::Default, 1);  // 0.1 from the point
  Frame();
  blaster->Blast({0, 0, 0});
  // Destroyed objects go at the end of a frame; before that both references would still be set.
  Frame();
  EXPECT_FALSE(containing);
  EXPECT_TRUE(beside);
}

struct DisintegrateCase {
  const char* name;
  int layer;
  float distance;
  bool disintegrated;
};
// GoogleTest finds this by argument-dependent lookup and prints the name in failures instead of
// the raw bytes of the struct.
void PrintTo(const DisintegrateCase& c, std::ostream* os) {
  *os << c.name;
}

class DisintegrateTest : public BlastTest,
                         public ::testing::WithParamInterface<DisintegrateCase> {};

TEST_P(DisintegrateTest, ByLayerAndDistanceFromTheWeapon) {
  const DisintegrateCase& c = GetParam();
  Ref<Rigidbody> body = Body({c.distance, 0, 0}, c.layer);
  Frame();
  // The call marks the body and starts the debris effect at once, but the object itself lives
  // until the next frame.
  EXPECT_EQ(blaster->CheckDisintegrate(body.Get(), {0, 0, 0}), c.disintegrated);
  EXPECT_EQ(DebrisEffects(), c.disintegrated ? 1 : 0);
  EXPECT_FALSE(blaster->CheckDisintegrate(body.Get(), {0, 0, 0}));  // never twice in one blast
  Frame();
  EXPECT_EQ(static_cast<bool>(body), !c.disintegrated);
}

// The weapon keeps its default disintegrate radius, which these cases show to be 1 and inclusive.
// Distance is measured to the body's position, not to its surface: at 1.001 the near face of the
// unit box is only 0.501 away, yet the body stays. Layer is a separate condition, so a car or the
// ground is refused even at distance 0.
INSTANTIATE_TEST_SUITE_P(
    Rules, DisintegrateTest,
    ::testing::Values(DisintegrateCase{"PieceExactlyAtTheRadius", Layers::Piece, 1, true},
                      DisintegrateCase{"PieceJustBeyond", Layers::Piece, 1.001f, false},
                      DisintegrateCase{"DefaultLayer", Layers::Default, 0.5f, true},
                      DisintegrateCase{"BlockLayer", Layers::Block, 0.5f, true},
                      DisintegrateCase{"CarAtTheCentre", Layers::Car, 0, false},
                      DisintegrateCase{"GroundLayer", Layers::Ground, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlastTest, ACarIsNeverDisintegratedButIsFlungFromBelowItsCentre) {
  // The car is far inside this radius, so only its layer can save it.
  blaster->_disintegrateRadius = 100;
  Ref<Rigidbody> car = Body({2, 0, 0}, Layers::Car);
  Frame();
  blaster->Blast({0, 0, 0});
  Frame();
  ASSERT_TRUE(car);
  EXPECT_GT(car->velocity().x, 0);
  EXPECT_GT(car->velocity().y, 0);  // the centre is lowered by one unit: cars are lifted
}

TEST_F(BlastTest, ACarInTheBlastTakesItsDistanceMinusTheRadiusAndIsStopped) {
  // The car 2 units from the weapon, which stands at the blast point: Impact(2 - 5).
  Car* car = PoolManager::Instance()->NewObject(test::TestCar({"BlastCar", true}).Get<Car>(),
                                                {2, 0, 0}, Quaternion::Euler(0, 90, 0));
  // Twenty units away along z, well outside the radius of 5, as the control.
  Car* far = PoolManager::Instance()->NewObject(test::TestCar({"BlastCar", true}).Get<Car>(),
                                                {2, 0, 20}, Quaternion::Euler(0, 90, 0));
  Frame();
  car->transform()->SetPosition({2, 0, 0});  // back where it was before it drove a step
  blaster->Blast({0, 0, 0});
  // Damage is applied inside Blast, so it can be read before the next frame; the velocity further
  // down needs a physics step.
  EXPECT_FLOAT_EQ(car->_hp, 6);
  EXPECT_TRUE(car->_carImpacted);
  EXPECT_FALSE(car->Exploded());
  EXPECT_FALSE(far->_carImpacted);
  Frame();
  EXPECT_GT(car->_rb->velocity().y, 0);  // thrown, and lifted
}

TEST_F(BlastTest, BodiesInTheRadiusAreFlungAwayAndOthersAreNot) {
  Rigidbody* near = Body({3, 0, 0});
  Rigidbody* below = Body({0, -3, 0});
  Rigidbody* far = Body({8, 0, 0});
  Frame();
  blaster->Blast({0, 0, 0});
  Frame();
  EXPECT_GT(near->velocity().x, 0.1f);
  // A body level with the blast gets no upward push. The lift is given to cars alone.
  EXPECT_NEAR(near->velocity().y, 0, 1e-3);
  EXPECT_LT(below->velocity().y, -0.1f);
  EXPECT_EQ(far->velocity(), Vector3::Zero());
}

TEST_F(BlastTest, NoForceLeavesBodiesAtRest) {
  blaster->ExplosionForce = 0;
  Rigidbody* near = Body({3, 0, 0});
  Frame();
  blaster->Blast({0, 0, 0});
  Frame();
  // Zero force still runs the whole query, but nothing may move.
  EXPECT_EQ(near->velocity(), Vector3::Zero());
}

TEST_F(BlastTest, AShatteredBlocksPiecesFoundByTheQueryToDisintegrateOnceEach) {
  // Large enough to take in all four pieces, so each would be removed twice if both ways of
  // reaching it counted: once through the block and once through the query itself.
  blaster->_disintegrateRadius = 10;
  test::StoreyOptions options;
  options.name = "BlastStorey";
  SceneObject* storey = Instantiate(test::TestStorey(options), {0, 0, 0});
  Frame();  // the twin hides itself on its first frame
  BuildingBlock* block = storey->GetComponentInChildren<BuildingBlock>();
  ASSERT_NE(block, nullptr);
  ASSERT_EQ(block->_childRigidbodies.size(), 4u);
  // The twin shows while the block still stands (as on a spawner's first
  // frame), so the query meets the block and its pieces alike.
  block->ShatteredBlock()->SetActive(true);
  // A copy of the references, so the check at the end does not depend on what shattering does to
  // the block's own list.
  std::vector<Ref<Rigidbody>> pieces = block->_childRigidbodies;
  blaster->transform()->SetPosition({0, 1.5f, 0});
  blaster->Blast({0, 1.5f, 0});
  EXPECT_TRUE(block->_shattered);
  // One entry a piece, and the same number of effects, shows that the second meeting with each
  // piece was ignored.
  EXPECT_EQ(blaster->_destroyedPieces.size(), 4u);
  EXPECT_EQ(DebrisEffects(), 4);
  Frame();
  for (auto& p : pieces) EXPECT_FALSE(p);
}

TEST_F(BlastTest, ABlockShattersAndItsFarPiecesAreFlung) {
  // Small enough that the pieces lie outside it and are pushed instead of removed.
  blaster->_disintegrateRadius = 0.1f;
  blaster->ExplosionForce = 1000;
  test::StoreyOptions options;
  options.name = "FlungStorey";
  options.asleep = false;
  SceneObject* storey = Instantiate(test::TestStorey(options), {0, 0, 0});
  Frame();
  BuildingBlock* block = storey->GetComponentInChildren<BuildingBlock>();
  // The blast comes from beneath the storey, so every piece has to gain upward speed.
  blaster->Blast({0, -1, 0});
  EXPECT_TRUE(block->_shattered);
  EXPECT_FALSE(block->sceneObject()->activeSelf());
  Frame();
  for (auto& p : block->_childRigidbodies) {
    ASSERT_TRUE(p);
    EXPECT_GT(p->velocity().y, 0.5f);
  }
  EXPECT_EQ(DebrisEffects(), 0);
}

TEST_F(BlastTest, FromThePieceLayerBodiesComeFromThePieceMap) {
  Rigidbody* mapped = Body({3, 0, 0}, Layers::Piece);
  SceneObject::Create("Debris")->AddComponent<DebrisManager>();  // maps the pieces that exist now
  Rigidbody* later = Body({0, 3, 0}, Layers::Piece);
  Rigidbody* plain = Body({0, 0, 3}, Layers::Default);
  // The weapon's own layer selects how bodies are looked up. All three bodies stand 3 units away,
  // so distance cannot explain why only the mapped one moves.
  blaster->sceneObject()->SetLayer(Layers::Piece);
  Frame();
  blaster->Blast({0, 0, 0});
  Frame();
  EXPECT_GT(mapped->velocity().x, 0.1f);
  EXPECT_EQ(later->velocity(), Vector3::Zero());  // not in the map: skipped
  EXPECT_EQ(plain->velocity(), Vector3::Zero());
}

TEST_F(BlastTest, ABlockLayerColliderWithoutABlockIsSkipped) {
  // One unit away on the block layer, where CheckDisintegrate would accept it. That it survives
  // unmoved shows Blast drops a collider without a block before that check.
  Ref<Rigidbody> stray = Body({1, 0, 0}, Layers::Block);
  Frame();
  blaster->Blast({0, 0, 0});
  Frame();
  ASSERT_TRUE(stray);
  EXPECT_EQ(stray->velocity(), Vector3::Zero());
}

TEST_F(BlastTest, RecycleWaitsForTheDelay) {
  auto* pool = PoolManager::Instance();
  Blaster* proto = nullptr;
  static Template t("DelayedBlaster", [] {
    auto* o = SceneObject::Create("b");
    o->AddComponent<Blaster>()->_delayRecycling = 0.5f;
    return o;
  });
  proto = t.Get<Blaster>();
  Blaster* copy = pool->NewObject(proto, {}, {});
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->initialised, 1);
  // Recycle only starts the wait. After 20 frames, 0.4 s, the copy is still active; after 26, 0.52
  // s, the half second is over.
  copy->Recycle();
  Step(20);
  EXPECT_TRUE(copy->sceneObject()->activeSelf());
  Step(6);
  EXPECT_FALSE(copy->sceneObject()->activeSelf());
}

TEST_F(BlastTest, SetSkyColourAddsTheWeaponsLight) {
  // The light is held in statics, so it is zeroed before the test for exact values and again
  // afterwards for the tests that follow.
  SkyChanger::_lightIntensityAdd = 0;
  blaster->_lightIntensity = 3;
  blaster->_maxIntensity = 5;
  blaster->_skyColour = {1, 0.5f, 0, 1};
  // The first call goes from 0 to 3, below the maximum of 5, and is accepted along with the
  // colour.
  blaster->SetSkyColour();
  blaster->SetSkyColour();  // 6 is not below 5: refused
  EXPECT_EQ(SkyChanger::_lightIntensityAdd, 3);
  EXPECT_EQ(SkyChanger::_lightColourAdd, Color(1, 0.5f, 0, 1));
  SkyChanger::_lightIntensityAdd = 0;
  SkyChanger::_lightColourAdd = Color::Clear();
}

// The firing entry: UI test, shared cooldown, then the camera's step.
class FireEntryTest : public test::PlayTest {
 protected:
  FireEntryTest() {
    static Template t(
        "Blaster", [] { return SceneObject::Create("b")->AddComponent<Blaster>()->sceneObject(); });
    // The rig gets the template's component, and the tests fire pooled copies of it, so the step
    // counts belong to a copy.
    weapon = t.Get<Blaster>();
    rig = test::MakeShotRig(canvas, {weapon});
    Frame();
  }
  Blaster* Copy() { return rig.pool->NewObject(weapon, {}, {}); }
  Blaster* weapon = nullptr;
  test::ShotRig rig;
};

TEST_F(FireEntryTest, CooldownIsGameTimePlusTheWeaponsCooldown) {
  Blaster* w = Copy();
  // Game time is set by hand, so the expected times are exact: the default cooldown is 4 s, and 10
  // + 4 = 14.
  TimeState::Get().time = 10;
  w->FireWeapon(rig.input);
  EXPECT_EQ(FireWeaponBase::ReadyToFireTime(), 14);
  TimeState::Get().time = 12;
  // This shot comes at 12, before the ready time of 14, and still runs its step and moves the time
  // on to 16. FireWeapon does not enforce the cooldown; a caller has to ask ReadyToUseWeapon
  // first.
  w->FireWeapon(rig.input);
  EXPECT_EQ(FireWeaponBase::ReadyToFireTime(), 16);
  TimeState::Get().time = 15.9;
  EXPECT_FALSE(FireWeaponBase::ReadyToUseWeapon());
  TimeState::Get().time = 16.1;
  EXPECT_TRUE(FireWeaponBase::ReadyToUseWeapon());
  EXPECT_EQ(w->steps2D, 2);
  EXPECT_EQ(w->steps3D, 0);
}

TEST_F(FireEntryTest, APerspectiveCameraRunsThe3DStep) {
  // Changed after the rig was built: the projection is looked at when the weapon fires.
  rig.camera->orthographic = false;
  Blaster* w = Copy();
  w->FireWeapon(rig.input);
  EXPECT_EQ(w->steps2D, 0);
  EXPECT_EQ(w->steps3D, 1);
}

TEST_F(FireEntryTest, ASelectedUiElementRefusesWithoutCooldown) {
  Blaster* w = Copy();
  TimeState::Get().time = 10;
  w->FireWeapon(rig.input);
  EventSystem::current()->SetSelectedGameObject(rig.buttons[0]->sceneObject());
  TimeState::Get().time = 12;
  w->FireWeapon(rig.input);
  // Still the first shot's 10 + 4. Had the refused one counted, it would read 16.
  EXPECT_EQ(FireWeaponBase::ReadyToFireTime(), 14);
  EXPECT_EQ(w->steps2D, 1);
  EXPECT_EQ(w->steps3D, 0);
  // Left selected, the button would make later shots through this event system be refused.
  EventSystem::current()->SetSelectedGameObject(nullptr);
}

}  // namespace
}  // namespace rubble
