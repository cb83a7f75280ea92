/*
 * Tests a bomb from aim to burst: the launch velocity, the choice of settings, the flight, the
 * single explosion and the return to the pool. Two tests call the velocity solver directly; the
 * others launch a pooled copy, mostly through Fire, which Drop narrows to a straight fall of 20 at
 * speed 20. Results are read from the bomb, from bodies near it and from static state such as the
 * shake intensity and the sky timer. Settings records must be in place before the launch, and a
 * collider needs a step or frame to join the physics world before a tap can aim at it.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "game/game.h"
#include "input/input_process.h"
#include "input/projectile_drop_position.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "pool/pool_manager.h"
#include "presentation/audio_controller.h"
#include "presentation/shake_manager.h"
#include "presentation/sky_changer.h"
#include "support/city_fixture.h"
#include "support/play_fixture.h"
#include "weapons/bombs/bomb.h"

namespace rubble {
namespace {

// Worked through: covering 100 across at 72.62 takes 1.377 s. In that time the bomb sinks 33.56 *
// 1.377 = 46.2 from its launch speed and 0.5 * 4 * 1.377² = 3.8 from gravity, together the 50 it
// starts above the target.
TEST(LaunchVelocity, ReachesTheWorkedTargetOnTheFlatterArc) {
  Vector3 v = Bomb::GetVelocityToTarget({100, 0, 0}, {0, 50, 0}, 80, {0, -4, 0});
  EXPECT_NEAR(v.x, 72.62f, 0.01f);
  EXPECT_NEAR(v.y, -33.56f, 0.01f);
  EXPECT_EQ(v.z, 0);
  EXPECT_NEAR(v.Magnitude(), 80, 1e-3);
}

// On flat ground the reach is speed² / gravity = 6400 / 4 = 1600, well short of 5000, so no real
// solution exists. The solver must then fall back to 45 degrees, about 56.57 on both axes, and not
// return NaN from a negative square root.
TEST(LaunchVelocity, OutOfReachThrowsAsFarAsTheSpeedAllows) {
  Vector3 v = Bomb::GetVelocityToTarget({5000, 0, 0}, {0, 0, 0}, 80, {0, -4, 0});
  EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
  EXPECT_NEAR(v.Magnitude(), 80, 0.01f);
  EXPECT_NEAR(v.x, v.y, 0.01f);  // 45 degrees on flat ground
}

// Bombs fired through the side-view shooting rig; settings records are set per test.
class BombTest : public test::PlayTest {
 protected:
  BombTest() {
    rig = test::MakeShotRig(canvas, {});
    SceneGraph::CreationScope scope;
    auto* audio = SceneObject::Create("Audio");
    audio->AddComponent<AudioSource>();
    // Controller is static and outlives a single test, so it is cleared before this test's own
    // controller is added.
    AudioController::Controller = nullptr;
    audio->AddComponent<AudioController>()->_audioSource = audio->GetComponent<AudioSource>();
  }
  // A pooled copy fired at the pointer.
  Bomb* Fire(const test::BombOptions& options, Vector2 pointer = {540, 0}) {
    // FireWeapon reads its aim from the pointer, so the pointer has to be set first.
    Input::SetPointerPosition(pointer);
    Bomb* b = rig.pool->NewObject(test::TestBomb(options).Get<Bomb>(), {}, {});
    b->FireWeapon(rig.input);
    return b;
  }
  // Counts plays, not sounding sources, so a second explosion shows up even after the first clip
  // has ended.
  size_t Booms() const {
    size_t n = 0;
    for (auto& p : AudioMixer::Current()->played()) n += p.clip == "boom";
    return n;
  }
  test::ShotRig rig;
};

struct NameCase {
  const char* name;
  float force, radius, speed;
};
// GoogleTest finds this by argument lookup and uses it to print the parameter in failure messages
// instead of raw bytes.
void PrintTo(const NameCase& c, std::ostream* os) {
  *os << c.name;
}

class BombSettingsTest : public BombTest, public ::testing::WithParamInterface<NameCase> {};

// The options carry 1, 2 and 50 as authored values, different from the records' force and radius,
// so a result shows which source was used. Case does not matter in the name: NUKE and Nuke both
// give 100, 30, 40. A name without a record, such as Missile, keeps 1, 2, 50.
TEST_P(BombSettingsTest, TheTemplateNamePicksTheRecord) {
  auto& w = Game::WeaponSettings();
  w.NukeSettings = std::make_shared<NukeSettings>();
  *w.NukeSettings = {100, 30, 40};
  w.BombSettings = std::make_shared<BombSettings>();
  *w.BombSettings = {12, 6, 70};
  w.MeteorSettings = std::make_shared<MeteorSettings>();
  w.MeteorSettings->ExplosionForce = 55;
  w.MeteorSettings->BlastRadius = 9;
  const NameCase& c = GetParam();
  Bomb* b = Fire({.name = c.name, .explosionForce = 1, .blastRadius = 2, .projectileSpeed = 50});
  EXPECT_EQ(b->ExplosionForce, c.force);
  EXPECT_EQ(b->BlastRadius, c.radius);
  EXPECT_EQ(b->ProjectileSpeed, c.speed);
  EXPECT_EQ(b->sceneObject()->tag(), "Missile");
}

// The last argument names the cases after the template. GoogleTest requires these names to be
// unique, and NUKE and Nuke count as different because it compares case.
INSTANTIATE_TEST_SUITE_P(
    Names, BombSettingsTest,
    ::testing::Values(NameCase{"NUKE", 100, 30, 40}, NameCase{"Nuke", 100, 30, 40},
                      NameCase{"bomb", 12, 6, 70},
                      NameCase{"Meteor", 55, 9, 50},  // always its authored speed
                      NameCase{"Missile", 1, 2, 50}),
    [](const auto& info) { return std::string(info.param.name); });

// No record is set here, so both the working values and the defaults must come from the template.
TEST_F(BombTest, AnAbsentRecordGivesTheAuthoredValues) {
  Bomb* b = Fire({.name = "Bomb", .explosionForce = 3, .blastRadius = 4, .projectileSpeed = 60});
  EXPECT_EQ(b->ExplosionForce, 3);
  EXPECT_EQ(b->BlastRadius, 4);
  EXPECT_EQ(b->ProjectileSpeed, 60);
  EXPECT_EQ(b->DefaultProjectileSpeed(), 60);
  EXPECT_EQ(b->DefaultExplosionForce(), 3);
}

// The drop point is moved before firing because the launch starts from it. The side view has no
// depth to aim at, so the target lies in the plane z = 0.
TEST_F(BombTest, FliesFromTheDropPositionThroughItsTarget) {
  rig.drop->transform()->SetPosition({0, 50, 0});
  // The screen point of world (100, 0, 0) through the side-view camera.
  Vector3 screen = rig.camera->WorldToScreenPoint({100, 0, 0});
  Bomb* b = Fire({.name = "LongShot", .projectileSpeed = 80}, {screen.x, screen.y});
  EXPECT_NEAR(b->_targetPosition.x, 100, 1e-2);
  EXPECT_NEAR(b->_targetPosition.y, 0, 1e-2);
  EXPECT_EQ(b->_targetPosition.z, 0);
  EXPECT_EQ(b->transform()->position(), Vector3(0, 50, 0));
  // The bomb is seen at points 1.6 apart, so even a path straight through the target can be
  // sampled up to 0.8 away from it; a limit of 1 allows for that. The 90 steps of 0.02 make 1.8 s,
  // longer than the flight of about 1.4 s.
  float closest = 1e9f;
  for (int i = 0; i < 90; ++i) {
    Frame();
    closest = std::min(closest, Vector3::Distance(b->transform()->position(), {100, 0, 0}));
  }
  EXPECT_LT(closest, 1.0f);  // 1.6 units per step at 80 per second
  EXPECT_EQ(b->sceneObject()->GetComponent<Rigidbody>()->drag(), 0);
}

TEST_F(BombTest, FallDirectYStartsTwentyAboveTheTarget) {
  Bomb* b = Fire({.name = "Straight", .projectileSpeed = 20, .fallDirectY = true});
  EXPECT_NEAR(b->transform()->position().y, b->_targetPosition.y + 20, 1e-4);
  EXPECT_NEAR(b->transform()->position().x, b->_targetPosition.x, 1e-4);
}

// Drops a bomb from 20 above the ground's top at the origin.
class BombContactTest : public BombTest {
 protected:
  BombContactTest() { test::MakeGround(); }
  // Takes the options by value, so a test's own settings for these three fields are overwritten.
  // Falling straight down at 20 a second from 20 up, the bomb lands after about 50 steps of 0.02,
  // inside the 60 the tests run.
  Bomb* Drop(test::BombOptions options) {
    options.fallDirectY = true;
    options.projectileSpeed = 20;
    options.effect = true;
    return Fire(options, {540, 0});  // the world point (0, 0, 0)
  }
  // A floating body near where the bombs land, inside the authored radius.
  Rigidbody* Target() {
    // The body stands 2 to the side of the fall line and has no gravity, so only the blast can
    // move it, and it must go towards +x.
    auto* o = SceneObject::Create("target");
    o->transform()->SetPosition({2, 0.5f, 0});
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    o->AddComponent<BoxCollider>();
    return rb;
  }
  int Effects() const { return test::LiveObjectsNamed("TestBlastFx"); }
};

TEST_F(BombContactTest, ExplodesOnceWithEffectSoundShakeBlastAndRecycle) {
  Rigidbody* target = Target();
  Bomb* b = Drop({.name = "Bomb", .explosionForce = 200, .blastRadius = 5});
  EXPECT_NEAR(b->_targetPosition.y, 0, 1e-3);
  Step(60);
  EXPECT_FALSE(b->_alive);
  EXPECT_FALSE(b->sceneObject()->activeSelf());
  EXPECT_EQ(Effects(), 1);
  EXPECT_EQ(Booms(), 1u);
  EXPECT_EQ(ShakeManager::_shakeIntensity, 1);
  EXPECT_GT(target->velocity().x, 0.1f);
}

// The saved force of 0.005 replaces the authored 200 and is too weak for a blast, so the target
// stays exactly at rest while effect, sound and shake still come.
TEST_F(BombContactTest, BelowTheForceThresholdEverythingButTheBlast) {
  Rigidbody* target = Target();
  auto& w = Game::WeaponSettings();
  // The record replaces the authored speed too, so its third value repeats the 20 that Drop relies
  // on for its timing.
  w.BombSettings = std::make_shared<BombSettings>();
  *w.BombSettings = {0.005f, 5, 20};
  Bomb* b = Drop({.name = "Bomb", .explosionForce = 200, .blastRadius = 5});
  Step(60);
  EXPECT_FALSE(b->sceneObject()->activeSelf());
  EXPECT_EQ(Effects(), 1);
  EXPECT_EQ(Booms(), 1u);
  EXPECT_EQ(ShakeManager::_shakeIntensity, 1);
  EXPECT_EQ(target->velocity(), Vector3::Zero());
}

// The boxes span x from -2 to 0 and from 0 to 2, with their tops at y = 1, so their seam lies
// right under the fall line. The first contact has to clear _alive, or the second would add
// another effect and sound.
TEST_F(BombContactTest, TwoContactsInOneStepExplodeOnce) {
  // Two static boxes meeting under the landing point: the sphere touches both at once.
  for (float x : {-1.0f, 1.0f}) {
    auto* box = SceneObject::Create("half");
    box->transform()->SetPosition({x, 0.5f, 0});
    box->AddComponent<BoxCollider>()->SetSize({2, 1, 2});
  }
  // Recycled late, so the bomb still hears the second contact and whatever follows.
  Bomb* b = Drop({.name = "Bomb", .explosionForce = 200, .blastRadius = 5, .delayRecycling = 2});
  Step(60);
  EXPECT_FALSE(b->_alive);
  EXPECT_TRUE(b->sceneObject()->activeSelf());
  EXPECT_EQ(Effects(), 1);
  EXPECT_EQ(Booms(), 1u);
  EXPECT_EQ(ShakeManager::_shakeIntensity, 1);
}

TEST_F(BombContactTest, AFastBombBurstsOnAThinRoofInsteadOfPassingThroughIt) {
  // A slab 0.2 thick halfway down a fall of 20: the bomb covers 4 a step,
  // more than its own size and the slab's together.
  auto* roof = SceneObject::Create("roof");
  roof->transform()->SetPosition({0, 10, 0});
  roof->AddComponent<BoxCollider>()->SetSize({6, 0.2f, 6});
  Input::SetPointerPosition({540, 0});
  // Launched without Drop, which would put the speed back to 20 and take away the long steps this
  // test needs.
  Bomb* b = rig.pool->NewObject(test::TestBomb({.name = "Fast",
                                                .explosionForce = 200,
                                                .projectileSpeed = 200,
                                                .fallDirectY = true,
                                                .effect = true})
                                    .Get<Bomb>(),
                                {}, {});
  b->FireWeapon(rig.input);
  Ref<SceneObject> bomb = b->sceneObject();
  // Stopping on the frame of the burst leaves the position where the bomb went off. The roof's top
  // is at 10.1, so a height between 10 and 11.5 means it burst there.
  for (int i = 0; i < 60 && b->_alive; ++i) Frame();
  EXPECT_FALSE(b->_alive);
  EXPECT_GT(bomb->transform()->position().y, 10);  // on the roof, not the ground below
  EXPECT_LT(bomb->transform()->position().y, 11.5f);
  EXPECT_EQ(Booms(), 1u);
}

// A bomb aimed at a wall bursts on reaching the wall's face; if the wall is
// gone by then (an earlier shot broke it), it falls on to the ground.
TEST_F(BombContactTest, ABombAimedAtAWallThatIsGoneFallsOnInsteadOfBurstingInTheAir) {
  // Both passes aim at the same point; they differ only in whether the wall is still active when
  // the bomb arrives.
  for (bool wallStays : {true, false}) {
    SCOPED_TRACE(wallStays ? "the wall stands" : "the wall is gone");
    auto* wall = SceneObject::Create("wall");
    wall->transform()->SetPosition({0, 8, 3});
    wall->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    // Lets the wall's collider join the physics world, without which the aim would not find a
    // surface and _targetOnSurface would be false.
    Step(1);
    Vector3 screen = rig.camera->WorldToScreenPoint({0, 8, 0});
    Bomb* b = Fire({.name = "AtTheWall",
                    .explosionForce = 200,
                    .projectileSpeed = 20,
                    .fallDirectY = true,
                    .effect = true},
                   {screen.x, screen.y});
    ASSERT_TRUE(b->_targetOnSurface);
    // Switched off after the launch, so the bomb already holds a target on a surface that no
    // longer exists.
    if (!wallStays) wall->SetActive(false);
    Ref<SceneObject> bomb = b->sceneObject();
    // The bomb starts at 28, 20 above the wall's middle. Falling all the way to the ground takes
    // about 1.4 s, or 70 frames, so 120 are enough for both passes.
    for (int i = 0; i < 120 && b->_alive; ++i) Frame();
    EXPECT_FALSE(b->_alive);
    if (wallStays)
      EXPECT_NEAR(bomb->transform()->position().y, 8, 1.5f);
    else
      EXPECT_LT(bomb->transform()->position().y, 2);
    // The old wall must leave the world before the next pass, or it would stand in for the one
    // that pass switches off.
    wall->Destroy();
    Step(1);
  }
}

TEST_F(BombContactTest, AMeteorPushesThroughBodiesAndExplodesOnTheGround) {
  auto* o = SceneObject::Create("in the way");
  o->transform()->SetPosition({0, 8, 0});
  auto* obstacle = o->AddComponent<Rigidbody>();
  // A light body without gravity stays in the fall line until it is hit and then picks up speed
  // easily.
  obstacle->SetMass(0.05f);
  obstacle->SetUseGravity(false);
  o->AddComponent<BoxCollider>();
  Bomb* b = Drop({.name = "Meteor", .explosionForce = 200, .blastRadius = 5, .meteor = true});
  bool pushed = false;
  for (int i = 0; i < 60 && b->_alive; ++i) {
    Frame();
    // Latched over the frames, since the obstacle may have slowed down again by the time the
    // meteor lands.
    pushed |= obstacle->velocity().Magnitude() > 0.5f;
    if (b->_alive) {
      EXPECT_EQ(Effects(), 0);
    }
  }
  EXPECT_TRUE(pushed);
  EXPECT_FALSE(b->_alive);
  EXPECT_EQ(Effects(), 1);
  EXPECT_LT(b->transform()->position().y, 1.5f);  // where the ground is
}

TEST_F(BombContactTest, ANukeStartsTheNukeSkyAndAddsTwentySeconds) {
  // Starting from 5 tells adding from setting: 5 + 20 gives 25, while a plain assignment would
  // give 20.
  SkyChanger::_nukeTimer = 5;
  Drop({.name = "Nuke", .explosionForce = 200, .blastRadius = 5, .changeSky = true});
  Step(60);
  EXPECT_TRUE(SkyChanger::_nukeSky);  // no sky controller here to take the request
  EXPECT_EQ(SkyChanger::_nukeTimer, 25);
}

TEST_F(BombContactTest, AnOrdinaryBombLeavesTheSkyAlone) {
  Drop({.name = "Bomb"});
  Step(60);
  EXPECT_FALSE(SkyChanger::_nukeSky);
  EXPECT_EQ(SkyChanger::_nukeTimer, 0);
}

// On the burst the trail is detached, so it can stay in the scene while the bomb goes back to the
// pool. The hand-out alone must fetch it back under the bomb at local zero, before any FireWeapon
// call.
TEST_F(BombContactTest, TheTrailStaysBehindAndComesBackOnTheNextLaunch) {
  Bomb* b = Drop({.name = "Trailed", .trail = true});
  Transform* trail = b->_trail.Get();
  ASSERT_NE(trail, nullptr);
  Step(60);
  EXPECT_FALSE(b->_alive);
  EXPECT_EQ(trail->parent(), nullptr);
  Vector3 left = trail->position();
  EXPECT_LT(left.y, 2);
  // Hand out every waiting copy so that this one comes round again.
  Bomb* again = nullptr;
  // The hand-outs are limited to 12 so that a copy that never returns fails the assertion below
  // and does not loop for ever.
  for (int i = 0; i < 12 && again != b; ++i)
    again =
        rig.pool->NewObject(test::TestBomb({.name = "Trailed", .trail = true}).Get<Bomb>(), {}, {});
  ASSERT_EQ(again, b);
  EXPECT_EQ(trail->parent(), b->transform());
  EXPECT_EQ(trail->localPosition(), Vector3::Zero());
  EXPECT_TRUE(b->_alive);
}

class Bomb3DTest : public BombTest {
 protected:
  Bomb3DTest() {
    rig.camera->orthographic = false;
    test::MakeGround();
  }
};

// The same copy is fired twice with no frame in between, so it cannot land meanwhile. When the
// second ray hits nothing, _targetPosition must keep the first value.
TEST_F(Bomb3DTest, AMissKeepsThePreviousTarget) {
  Bomb* b = rig.pool->NewObject(test::TestBomb({.name = "Bomb"}).Get<Bomb>(), {}, {});
  Input::SetPointerPosition({540, 400});  // below the horizon: the ground
  // The ground needs a frame to join the physics world before the ray can hit it.
  Frame();
  b->FireWeapon(rig.input);
  Vector3 first = b->_targetPosition;
  EXPECT_NEAR(first.y, 0, 1e-3);
  Input::SetPointerPosition({540, 1900});  // the sky
  b->FireWeapon(rig.input);
  EXPECT_EQ(b->_targetPosition, first);
}

}  // namespace
}  // namespace rubble
