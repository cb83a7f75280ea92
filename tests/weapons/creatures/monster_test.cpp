/*
 * Drives a hand-built monster through its life: it enters at the right, walks to its target, glows
 * and roars, fires its beam, walks on and returns to the pool. Movement and glow advance with the
 * stepped frames, while the beam, the footsteps and the walk onward are triggered by calling the
 * monster's methods directly. Camera shake and the current city are static state shared by all
 * tests, so the fixture resets them around each one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "city/building_block.h"
#include "game/city_controller.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "pool/gfx_effect.h"
#include "presentation/shake_manager.h"
#include "support/city_fixture.h"
#include "support/weapon_rig.h"
#include "weapons/creatures/monster.h"
#include "weapons/register_weapons.h"

namespace rubble {
namespace {

// Ten milliseconds of constant sound, 480 samples at 48000 a second. The name is what Played
// counts.
std::shared_ptr<const AudioClip> Clip(const char* name) {
  return AudioClip::Create(name, std::vector<float>(480, 0.1f), 48000);
}

// With play on awake off, isPlaying turns true only once the monster starts the system.
ParticleSystem* Waiting(SceneObject* o) {
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->main.playOnAwake = false;
  return ps;
}

SceneObject* Build(bool debris) {
  auto* root = SceneObject::Create("monster");
  root->SetLayer(test::kProjectileLayer);
  auto* m = root->AddComponent<Monster>();
  auto* body = SceneObject::Create("body", root->transform());
  body->AddComponent<MeshRenderer>()->sharedMaterial = std::make_shared<Material>("Emissive");
  m->_monsterMesh = body;
  auto* mouth = SceneObject::Create("mouth", root->transform());
  mouth->transform()->SetLocalPosition({0, 6, 0});
  m->_beam = Waiting(mouth);
  // The order matters: WalkShake's foot number is the index into this list.
  for (int foot = 0; foot < 2; ++foot)
    m->_footDust.push_back(Waiting(SceneObject::Create("dust", root->transform())));
  m->_fire = Clip("fire");
  m->_roar = Clip("roar");
  m->_footstep = Clip("step");
  if (debris) m->_debrisPsPrefab = test::TestEffect("TestDebris").Get<GfxEffect>();
  m->_fireCoolDownTime = 0;
  return root;
}

// A monster with no clips: the tests play its events by hand. Its mouth is
// 6 units up, facing along the monster's forward.
const Template& BareMonster(bool debris = true) {
  // Both templates are function statics, built once and shared by every test, so a test must
  // change the fired copy and not the template.
  static Template with("BareMonster", [] { return Build(true); });
  static Template without("BareMonsterNoDebris", [] { return Build(false); });
  return debris ? with : without;
}

class MonsterTest : public test::WeaponTest {
 protected:
  explicit MonsterTest(bool orthographic = true) : WeaponTest(orthographic) {
    RegisterWeapons();
    // Shake adds up in a static, and several tests compare its absolute value.
    ShakeManager::_shakeIntensity = 0;
  }
  ~MonsterTest() override { CityController::_currentCity = 0; }
  Monster* FireAt(float x, bool debris = true) {
    return Fire<Monster>(BareMonster(debris), Screen({x, 5, 0}));
  }
  // Brings a fired monster to a stop at `at`, facing -x.
  static void StandAt(Monster* m, const Vector3& at) {
    m->transform()->SetPosition(at);
    // With target and position equal the distance is zero, so the monster counts as arrived on its
    // next step and does not walk off.
    m->_target = at;
  }
  static float Emission(Monster* m) { return m->_mat->GetFloat("_EmissionAmount"); }
};

TEST_F(MonsterTest, ItEntersAtTheRightOnTheBackStreetFacingLeft) {
  Monster* m = FireAt(4);
  EXPECT_LT(Vector3::Distance(m->transform()->position(), {31, 14.2f, 6.2f}), 1e-4f);
  EXPECT_LT(Vector3::Distance(m->transform()->forward(), {-1, 0, 0}), 1e-4f);
  EXPECT_NEAR(m->_target.x, 4, 0.01f);
  EXPECT_EQ(m->_target.y, 14.2f);
  EXPECT_EQ(m->_target.z, 6.2f);
}

TEST_F(MonsterTest, ItWalksFastUntilTwoUnitsShortOfTheTargetThenEases) {
  struct Case {
    float tapX, firstStep;
  };
  // The fast walk covers 3.3 * 0.02 = 0.066 units a step; easing covers the remaining distance
  // times 0.02. At 28.9 the monster is 2.1 short and still takes 0.066, where easing would give
  // only 0.042. At 29.5 it is 1.5 short and takes 0.03.
  const std::vector<Case> cases = {
      {0, -3.3f * 0.02f},             // far: the fast walk
      {28.9f, -3.3f * 0.02f},         // just over 2 short
      {29.5f, (29.5f - 31) * 0.02f},  // within 2 of the entry: eases from the start
      {30.5f, (30.5f - 31) * 0.02f},
  };
  for (const Case& c : cases) {
    Monster* m = FireAt(0);
    // Set directly, so the distance is exact and does not depend on turning a tap into a world
    // position.
    m->_target.x = c.tapX;
    float x = m->transform()->position().x;
    Frame();  // one physics step
    EXPECT_NEAR(m->transform()->position().x - x, c.firstStep, 2e-3f) << "tap at " << c.tapX;
    m->Recycle();
  }
}

TEST_F(MonsterTest, AtItsTargetTheGlowRisesAndTheRoarPlaysOncePerAppearance) {
  Monster* m = FireAt(0);
  m->_target.x = 29.5f;
  int steps = 0;
  // The walk starts 1.5 units short and eases, so it takes a few dozen steps to come within 0.5,
  // the distance that counts as arrived. The sound and the first bit of glow come in the same step
  // as the arrival.
  while (Vector3::Distance(m->transform()->position(), m->_target) >= 0.5f && steps < 200) {
    EXPECT_EQ(Played("fire"), 0);
    Frame(), ++steps;
  }
  EXPECT_EQ(Played("fire"), 1);
  EXPECT_EQ(Played("roar"), 1);
  float glow = Emission(m);
  EXPECT_NEAR(glow, 0.02f, 1e-4f);  // one step at the target
  Step(100);
  EXPECT_EQ(Played("fire"), 1);
  EXPECT_NEAR(Emission(m), glow + 2, 1e-3f);
  // The glow rises by 1 a second, so three more seconds would bring it to about 5; it stops at 4.
  Step(150);
  EXPECT_EQ(Emission(m), 4);  // held at the top
  m->ContinueWalking();
  Frame();
  EXPECT_NEAR(Emission(m), 4 * (1 - 0.02f), 1e-4f);  // fades as it walks on

  // A fresh appearance roars again.
  m->Recycle();
  Monster* again = FireAt(0);
  again->_target.x = 29.5f;
  // The same walk as before plus one step, so the second arrival has surely happened.
  Step(steps + 1);
  EXPECT_EQ(Played("fire"), 2);
  EXPECT_EQ(Played("roar"), 2);
  (void)again;
}

TEST_F(MonsterTest, TheBeamFlashesAndShakesTheCameraAtMostEveryQuarterSecond) {
  Monster* m = FireAt(10);
  StandAt(m, {10, 14.2f, 6.2f});
  Step(5);
  EXPECT_EQ(ShakeManager::_shakeIntensity, 0);  // standing there, beam off
  m->BeamState();
  EXPECT_TRUE(m->_beamFiring);
  EXPECT_TRUE(m->_beam->isPlaying());
  Step(50);  // one second: flashes at 0, 0.26, 0.52, 0.78
  // A quarter second is not a whole number of 0.02 s steps, so the next flash waits for the 13th
  // step, at 0.26 s. Four flashes of 0.18 make 0.72; a flash on every step would have made 9.
  EXPECT_NEAR(ShakeManager::_shakeIntensity, 4 * 0.18f, 1e-4f);
  // BeamState is a toggle: the second call switches the beam off, and the shake stops growing.
  m->BeamState();
  EXPECT_FALSE(m->_beamFiring);
  Step(50);
  EXPECT_NEAR(ShakeManager::_shakeIntensity, 4 * 0.18f, 1e-4f);
}

TEST_F(MonsterTest, TheBeamShattersBlocksAlongItAndBurnsAwayPiecesWhenItHasADebrisEffect) {
  for (bool debris : {false, true}) {
    SCOPED_TRACE(debris ? "with debris effect" : "without");
    // The beam runs along -x at height 1.5. This storey stands in its way, and the other is raised
    // by 8 so that the beam passes beneath it.
    SceneObject* onLine = Instantiate(test::TestStorey(), {-10, 0, 0}, {});
    SceneObject* offLine = Instantiate(test::TestStorey(), {-10, 8, 0}, {});
    // Held by Ref, which reads as null once the object is destroyed; a plain pointer would dangle.
    Ref<SceneObject> piece = SceneObject::Create("loose");
    piece->SetLayer(Layers::Piece);
    piece->transform()->SetPosition({-4, 1.5f, 1.5f});
    piece->AddComponent<BoxCollider>();
    // The crate lies on the beam as well but is not on the piece layer, so it must survive in both
    // rounds.
    auto* crate = SceneObject::Create("crate");
    crate->transform()->SetPosition({-7, 1.5f, 1.5f});
    crate->AddComponent<BoxCollider>();
    Frame();
    Monster* m = FireAt(0, debris);
    // The mouth sits 6 above the root, so a root at -4.5 puts it at 1.5.
    StandAt(m, {0, -4.5f, 1.5f});  // the mouth at (0, 1.5, 1.5), looking along -x
    m->BeamState();
    Frame();
    auto* onBlock = onLine->GetComponentInChildren<BuildingBlock>(true);
    EXPECT_TRUE(onBlock->_shattered);
    EXPECT_FALSE(offLine->GetComponentInChildren<BuildingBlock>(true)->_shattered);
    EXPECT_EQ(piece.Get() == nullptr, debris);
    EXPECT_EQ(test::LiveObjectsNamed("TestDebris"), debris ? 1 : 0);
    EXPECT_FALSE(crate->IsDestroying());
    Frame();  // the broken block's pieces on the line go too
    Frame();
    // The shattered twin starts with four pieces. Without a debris effect the beam breaks the
    // block but removes none of them.
    EXPECT_EQ(onBlock->_shatteredBlock->transform()->children().size(), debris ? 2u : 4u)
        << "two of them stand on the line";
    m->BeamState();
    m->Recycle();
    for (SceneObject* o : {onLine, offLine, piece.Get(), crate}) Destroy(o);
    Frame();
  }
}

TEST_F(MonsterTest, ContinueWalkingSendsItLeftAndPastTheCityEdgeItGoesBackToThePool) {
  Monster* m = FireAt(-20);
  StandAt(m, {-30, 14.2f, 6.2f});
  m->ContinueWalking();
  // The target lies one unit past the edge at -38. The last two units are eased, and easing
  // towards -38 itself would never carry the monster beyond it.
  EXPECT_EQ(m->_target, Vector3(-39, 14.2f, 6.2f));
  float last = m->transform()->position().x;
  for (int i = 0; i < 400 && m->sceneObject()->activeSelf(); ++i) {
    // Taken before the frame, so after the loop it holds the last position at which the monster
    // was still active.
    last = m->transform()->position().x;
    Frame();
  }
  EXPECT_FALSE(m->sceneObject()->activeSelf());
  EXPECT_GE(last, -38);  // still there the step before
  EXPECT_LT(m->transform()->position().x, -38);
}

TEST_F(MonsterTest, EachFootstepShakesThudsAndRaisesTheDustUnderThatFoot) {
  // Feet 2 and -1 have no dust system. They must still shake and thud, and must not index outside
  // the list.
  for (int foot : {0, 1, 2, -1}) {
    SCOPED_TRACE(testing::Message() << "foot " << foot);
    Monster* m = FireAt(0);
    float before = ShakeManager::_shakeIntensity;
    int steps = Played("step");
    m->WalkShake(foot);
    EXPECT_NEAR(ShakeManager::_shakeIntensity - before, 0.35f, 1e-5f);
    EXPECT_EQ(Played("step"), steps + 1);
    for (int i = 0; i < 2; ++i)
      EXPECT_EQ(m->_footDust[static_cast<size_t>(i)]->isPlaying(), i == foot);
    m->Recycle();
  }
}

TEST_F(MonsterTest, TheSnowyTownLowersItsStreet) {
  // Cities 6 to 8 use the lower street; 5 and 9 check both ends of that range.
  const std::vector<std::pair<int, float>> cases = {
      {0, 14.2f}, {3, 14.2f}, {5, 14.2f}, {6, 10}, {7, 10}, {8, 10}, {9, 14.2f}, {12, 14.2f}};
  for (auto [city, g] : cases) {
    CityController::_currentCity = city;
    Monster* m = FireAt(0);
    EXPECT_EQ(m->transform()->position().y, g) << "city " << city;
    EXPECT_EQ(m->_target.y, g) << "city " << city;
    m->Recycle();
  }
}

class MonsterTest3D : public MonsterTest {
 protected:
  MonsterTest3D() : MonsterTest(false) {}
};

TEST_F(MonsterTest3D, ItWalksInFromBeyondTheEastEdgeAlongTheTappedStreet) {
  test::MakeGround();
  Frame();
  // Only x and z of the tapped point are used. The height stays at the street's 14.2 although the
  // ground was hit at 0.
  Vector3 tapped{-3, 0, 12};
  Monster* m = Fire<Monster>(BareMonster(), Screen(tapped));
  ASSERT_TRUE(m->sceneObject()->activeSelf());
  Vector3 p = m->transform()->position();
  EXPECT_NEAR(p.x, m->_entryX3D, 1e-3f);
  EXPECT_EQ(p.y, 14.2f);
  EXPECT_NEAR(p.z, tapped.z, 0.05f);
  EXPECT_NEAR(m->_target.x, tapped.x, 0.05f);
  EXPECT_NEAR(m->_target.z, tapped.z, 0.05f);
  EXPECT_LT(Vector3::Distance(m->transform()->forward(), {-1, 0, 0}), 1e-4f);
}

TEST_F(MonsterTest3D, ATapOnTheSkySendsNothing) {
  Frame();
  Monster* m = Fire<Monster>(BareMonster(), {540, 1919});
  // The copy is returned inactive and no sound has played, so a miss leaves no trace.
  EXPECT_FALSE(m->sceneObject()->activeSelf());
  EXPECT_EQ(Played("fire"), 0);
}

}  // namespace
}  // namespace rubble
