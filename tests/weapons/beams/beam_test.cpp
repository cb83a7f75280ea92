/*
 * Tests the two held beam weapons from press to release: a press on the screen fires a weapon from
 * the menu, the weapon activates the scene's beam and moves it with the pointer, and the release
 * stops the beam and ends the weapon. Some tests skip the pointer and call Activate, PositionBeam
 * and Deactivate themselves, in that order, to control when strikes happen. Strikes are judged by
 * the velocity of weightless bodies, or by what happens to blocks and cars. The particle beam's
 * force, radius and delay come from a shared static settings record, which tests change before
 * activating.
 */
#include <gtest/gtest.h>

#include "city/building_block.h"
#include "game/game.h"
#include "input/camera_drag.h"
#include "input/input_process.h"
#include "platform/audio.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "pool/pool_manager.h"
#include "presentation/audio_controller.h"
#include "presentation/sky_changer.h"
#include "support/city_fixture.h"
#include "support/play_fixture.h"
#include "support/traffic_fixture.h"
#include "ui/menu.h"
#include "weapons/beams/gravity_beam.h"
#include "weapons/beams/gravity_weapon.h"
#include "weapons/beams/particle_beam.h"
#include "weapons/beams/particle_beam_weapon.h"
#include "weapons/register_weapons.h"
#include "weapons/traffic/car.h"

namespace rubble {
namespace {

const std::shared_ptr<const AudioClip>& Hum(const char* name) {
  // One clip per name is kept, so a later Hum("hum") returns the same pointer and can be compared
  // with what a source is playing. References into a std::map stay valid as more names are added.
  static std::map<std::string, std::shared_ptr<const AudioClip>> clips;
  auto& c = clips[name];
  if (!c) c = AudioClip::Create(name, std::vector<float>(480, 0.2f));
  return c;
}

const Template& TestBeamWeapon() {
  // The template is built once and shared by the tests. LiveWeapons counts weapons by this name,
  // so the two must agree.
  static Template t("ParticleBeam", [] {
    auto* o = SceneObject::Create("beam weapon");
    o->AddComponent<ParticleBeamWeapon>()->_fireCoolDownTime = 0.1f;
    return o;
  });
  return t;
}
const Template& TestGravityWeapon() {
  static Template t("GravityBeam", [] {
    auto* o = SceneObject::Create("gravity weapon");
    o->AddComponent<GravityWeapon>()->_fireCoolDownTime = 0.1f;
    return o;
  });
  return t;
}

// The effect must stay still until a beam starts it, hence no play on awake; looping keeps it
// going for as long as the beam is held.
ParticleSystem* IdleEffect(SceneObject* o) {
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->main.looping = true;
  ps->main.playOnAwake = false;
  return ps;
}

// The shooting rig of the side view (camera at (0, 10, -20), 11.25 x 20
// units), both beams in the scene, the particle beam's emitter at height 30,
// an audio controller with its hold source, and a ground slab at y 0.
class BeamTest : public test::PlayTest {
 protected:
  explicit BeamTest(bool orthographic = true) {
    RegisterWeapons();
    // The order of this list fixes the indices passed to Select: 0 is the particle beam, 1 the
    // gravity beam.
    rig = test::MakeShotRig(
        canvas, {TestBeamWeapon().Get<FireWeaponBase>(), TestGravityWeapon().Get<FireWeaponBase>()},
        orthographic);
    SceneGraph::CreationScope scope;
    test::MakeGround();
    auto* emitter = SceneObject::Create("emitter");
    emitter->transform()->SetPosition({0, 30, 0});
    particle = emitter->AddComponent<ParticleBeam>();
    particle->_particleBeam = IdleEffect(emitter);
    particle->_audio = Hum("hum");
    particle->_blastRadius = 2;
    auto* knot = SceneObject::Create("gravity");
    gravity = knot->AddComponent<GravityBeam>();
    gravity->_gravityBeam = IdleEffect(knot);
    gravity->_explosion = Hum("gravity hum");
    gravity->_selectableLayers = LayerMask::Of({Layers::Default, Layers::Piece, Layers::Block});
    auto* audio = SceneObject::Create("Audio");
    auto* oneShots = audio->AddComponent<AudioSource>();
    hold = audio->AddComponent<AudioSource>();
    hold->SetLoop(true);
    // The controller is held in a static, so it is cleared before the new one is made and none
    // from before stays in its place.
    AudioController::Controller = nullptr;
    auto* controller = audio->AddComponent<AudioController>();
    controller->_audioSource = oneShots;
    controller->_holdAudio = hold;
    // Force 8, radius 2, warm-up 0.2 s. The force differs from the beam's own 6, so a test can
    // tell which source was used.
    Game::WeaponSettings().ParticleBeamSettings =
        std::make_shared<ParticleBeamSettings>(ParticleBeamSettings{8, 2, 0.2f});
  }
  void Select(int i) {
    rig.menu->OnWeaponSelected(i);
    Frame();
  }
  Vector2 Screen(const Vector3& world) const {
    Vector3 s = rig.camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // A weightless box body.
  static Rigidbody* Body(const Vector3& at, float size = 1) {
    SceneGraph::CreationScope scope;
    auto* o = SceneObject::Create("body");
    o->transform()->SetPosition(at);
    auto* rb = o->AddComponent<Rigidbody>();
    // With no gravity, any velocity a test reads came from a beam.
    rb->SetUseGravity(false);
    o->AddComponent<BoxCollider>()->SetSize({size, size, size});
    return rb;
  }
  int LiveWeapons() const {
    return test::LiveObjectsNamed("ParticleBeam") + test::LiveObjectsNamed("GravityBeam");
  }
  ParticleBeam* particle = nullptr;
  GravityBeam* gravity = nullptr;
  AudioSource* hold = nullptr;
  test::ShotRig rig;
};

TEST_F(BeamTest, ATapShorterThanTheWarmUpStrikesExactlyOnceOnRelease) {
  // A Ref, because a strike may destroy what it hits; the check before reading the velocity then
  // fails cleanly instead of using a dead body.
  Ref<Rigidbody> body = Body({2, 5, 0});
  Select(0);
  Down(Screen({2, 8, 0}));
  EXPECT_TRUE(particle->IsActive());
  EXPECT_EQ(body->velocity(), Vector3::Zero());  // warming up
  Up(Screen({2, 8, 0}));
  EXPECT_FALSE(particle->IsActive());
  Frame();
  ASSERT_TRUE(body);
  // One impulse of 8 on a body of mass 1, away from the emitter above.
  EXPECT_NEAR(body->velocity().Magnitude(), 8, 0.05f);
  EXPECT_LT(body->velocity().y, -7);
  Step(5);
  // A second strike would have changed the speed, so an unchanged 8 after five more steps shows
  // there was only one.
  EXPECT_NEAR(body->velocity().Magnitude(), 8, 0.05f);
  EXPECT_EQ(LiveWeapons(), 0);  // the weapon went back to the pool
}

TEST_F(BeamTest, HeldItFollowsThePointerAtItsOwnHeightAndStrikesEveryFrame) {
  Select(0);
  Down(Screen({-3, 8, 0}));
  EXPECT_NEAR(particle->transform()->position().x, -3, 1e-3);
  Move(Screen({3, 12, 0}));
  Step(5);
  Vector3 p = particle->transform()->position();
  // Strictly between the two pointer positions: the beam glides after the pointer and does not
  // jump to it.
  EXPECT_GT(p.x, -3);
  EXPECT_LT(p.x, 3);
  EXPECT_EQ(p.y, 30);  // never its height
  EXPECT_EQ(p.z, 0);
  EXPECT_EQ(LiveWeapons(), 1);  // the firing press did not end it
  // Past the warm-up, a body under the beam takes a hit every frame.
  Step(60);
  // Placed under the beam's present x, not the pointer's, so that it is within the radius of 2.
  Ref<Rigidbody> body = Body({particle->transform()->position().x, 5, 0});
  Step(3);
  ASSERT_TRUE(body);
  // One strike gives a speed of 8, so more than 12 needs at least two within the three steps.
  EXPECT_GT(body->velocity().Magnitude(), 12);
  Up(Screen({3, 12, 0}));
  EXPECT_EQ(LiveWeapons(), 0);
}

TEST_F(BeamTest, ABlockUnderTheBeamShattersAtOnceWhateverTheForce) {
  // With no force, only the strike itself can break the block, and with no delay the first
  // PositionBeam already strikes.
  Game::WeaponSettings().ParticleBeamSettings->BlastForce = 0;
  Game::WeaponSettings().ParticleBeamSettings->HitDelay = 0;
  SceneObject* storey = Instantiate(test::TestStorey({.name = "BeamStorey"}), {0, 0, 0});
  Frame();
  BuildingBlock* block = storey->GetComponentInChildren<BuildingBlock>();
  particle->Activate(0, 0);
  particle->PositionBeam({0, 10, 0});
  EXPECT_TRUE(block->_shattered);
  particle->Deactivate();
}

TEST_F(BeamTest, TheLoopPlaysOnTheHoldSourceForAsLongAsTheBeamIsHeld) {
  Select(0);
  Down(Screen({0, 8, 0}));
  EXPECT_EQ(hold->clip(), Hum("hum"));
  EXPECT_TRUE(hold->isPlaying());
  Step(30);
  EXPECT_TRUE(hold->isPlaying());
  Up(Screen({0, 8, 0}));
  EXPECT_FALSE(hold->isPlaying());
}

TEST_F(BeamTest, WhileABeamIsHeldTheInputIsBusyAndTheCameraStays) {
  {
    // An upright drag surface behind the play plane, as the side views have.
    SceneGraph::CreationScope scope;
    auto* wall = SceneObject::Create("DragSurface");
    wall->SetLayer(Layers::Ground);
    wall->transform()->SetPosition({0, 10, 30});
    wall->AddComponent<BoxCollider>()->SetSize({400, 400, 1});
    rig.cameraObject->AddComponent<CameraDrag>();
  }
  Transform* cam = rig.cameraObject->transform();
  const Vector3 start = cam->position();
  auto drag = [this] {
    Down({400, 900});
    for (int i = 1; i <= 10; ++i) Move({400 + 20 * static_cast<float>(i), 900});
    Up({600, 900});
  };
  drag();  // no weapon chosen: the drag pans
  // The drag covers 200 of the screen's 1920 px height, which shows 20 units: about 2.1 units. The
  // camera moves against the drag, so x falls by more than 1.
  EXPECT_LT(cam->position().x, start.x - 1);
  cam->SetPosition(start);
  Select(0);
  Down({400, 900});
  EXPECT_TRUE(rig.input->IsProcessing());
  for (int i = 1; i <= 10; ++i) Move({400 + 20 * static_cast<float>(i), 900});
  // Compared exactly: even a slight pan during the same drag would fail.
  EXPECT_EQ(cam->position(), start);
  Up({600, 900});
  EXPECT_FALSE(rig.input->IsProcessing());
}

TEST_F(BeamTest, WithoutARecordTheBeamUsesItsOwnValues) {
  Game::WeaponSettings().ParticleBeamSettings = nullptr;
  particle->Activate(0, 0);
  // 6 and the delay of 0.2 are the component's own defaults, since the fixture leaves them alone;
  // the radius of 2 is set in the fixture.
  EXPECT_EQ(particle->BlastForce, 6);
  EXPECT_EQ(particle->BlastRadius, 2);
  EXPECT_EQ(particle->HitDelay, 0.2f);
  particle->Deactivate();
}

TEST_F(BeamTest, TheGravityBeamFollowsThePointerAndDrawsBodiesToItself) {
  // From the beam at (0, 12, 0) this body is 3 units away, being 1 across, 2 down and 2 deep. The
  // other differs only in depth.
  Ref<Rigidbody> near = Body({1, 10, 2});
  Ref<Rigidbody> far = Body({1, 10, 9});  // beyond the sweep's depth
  Select(1);
  Down(Screen({0, 12, 0}));
  EXPECT_TRUE(gravity->IsActive());
  Vector3 at = gravity->transform()->position();
  EXPECT_NEAR(at.x, 0, 0.02f);  // at the pointer's world point, on the play plane
  EXPECT_NEAR(at.y, 12, 0.02f);
  EXPECT_EQ(at.z, 0);
  Step(20);  // past the warm-up
  ASSERT_TRUE(near);
  // The same speed as the single sweep in the release test below gives, so holding the beam has
  // not piled up speed as the particle beam does.
  EXPECT_NEAR(near->velocity().Magnitude(), 5, 0.2f);
  EXPECT_GT(near->velocity().y, 0);  // towards the beam
  EXPECT_EQ(far->velocity(), Vector3::Zero());
  // The beam's light is violet.
  EXPECT_EQ(SkyChanger::_lightColourAdd, Color(0.2f, 0, 0.2f, 1));
  Move(Screen({4, 12, 0}));
  Step(30);
  EXPECT_GT(gravity->transform()->position().x, 3);
  Up(Screen({4, 12, 0}));
  EXPECT_FALSE(gravity->IsActive());
  EXPECT_EQ(LiveWeapons(), 0);
}

TEST_F(BeamTest, ReleasedDuringItsWarmUpTheGravityBeamSweepsOnce) {
  // Two units below the press, so the body has a clear direction to be drawn in.
  Ref<Rigidbody> near = Body({0, 12, 0});
  Select(1);
  Down(Screen({0, 14, 0}));
  Up(Screen({0, 14, 0}));
  Frame();
  ASSERT_TRUE(near);
  EXPECT_NEAR(near->velocity().Magnitude(), 5, 0.2f);
}

TEST_F(BeamTest, CarsUnderTheParticleBeamAreHitUntilTheyExplode) {
  Game::WeaponSettings().ParticleBeamSettings->HitDelay = 0;
  Car* car = rig.pool->NewObject(test::TestCar({.name = "BeamCar"}).Get<Car>(), {0, 0.5f, 0},
                                 Quaternion::Euler(0, 90, 0));
  Frame();
  particle->Activate(0, 0);
  // Not every strike hits, so the count is not fixed; 20 is a limit that leaves room for misses,
  // and the loop stops at the explosion.
  for (int i = 0; i < 20 && !car->Exploded(); ++i) {
    particle->PositionBeam({0, 10, 0});
    Frame();
  }
  particle->Deactivate();
  EXPECT_TRUE(car->_carImpacted);
  EXPECT_TRUE(car->Exploded());  // one hit point a strike, about nine strikes in ten
}

TEST_F(BeamTest, AFlyingCarTheGravityBeamCatchesStopsFlying) {
  Car* car = rig.pool->NewObject(test::TestCar({.name = "Flyer", .flying = true}).Get<Car>(),
                                 {0, 12, 0}, Quaternion::Euler(0, 90, 0));
  // Narrowed to cars, so the sweep can pick up nothing else.
  gravity->_selectableLayers = LayerMask::Of({Layers::Car});
  Frame();
  // Makes sure the car starts out flying; otherwise the gravity check at the end would prove
  // nothing.
  ASSERT_FALSE(car->sceneObject()->GetComponent<Rigidbody>()->useGravity());
  gravity->Activate({0, 14, 0});
  Step(15);  // past the warm-up
  // No pointer drives the beam here, so the test has to position it once more after the warm-up.
  gravity->PositionBeam({0, 14, 0});
  gravity->Deactivate();
  EXPECT_TRUE(car->_carImpacted);
  EXPECT_TRUE(car->sceneObject()->GetComponent<Rigidbody>()->useGravity());
}

class BeamThreeD : public BeamTest {
 protected:
  // False selects the perspective camera, where a screen point is a ray into the scene and not a
  // place on the play plane.
  BeamThreeD() : BeamTest(false) {}
};

TEST_F(BeamThreeD, TheGravityBeamDoesNothingWithAPerspectiveCamera) {
  Select(1);
  Down({540, 700});
  EXPECT_FALSE(gravity->IsActive());
  Up({540, 700});
  EXPECT_EQ(LiveWeapons(), 0);
}

TEST_F(BeamThreeD, AtEmptySkyTheParticleBeamStartsNothingUntilTheNextPress) {
  Select(0);
  Down({540, 1900});
  EXPECT_FALSE(particle->IsActive());
  // The weapon lives on although no beam started, so this press is used up and only the release
  // returns it to the pool.
  EXPECT_EQ(LiveWeapons(), 1);
  Up({540, 1900});
  EXPECT_EQ(LiveWeapons(), 0);
}

TEST_F(BeamThreeD, OnTheCityTheParticleBeamHangsOverTheHit) {
  Select(0);
  Down({540, 700});
  RaycastHit hit;
  // The same ray the pointer casts gives the expected point. The beam takes x and z from it and
  // keeps its height of 30.
  ASSERT_TRUE(rig.input->Raycast3D(hit));
  EXPECT_TRUE(particle->IsActive());
  EXPECT_NEAR(particle->transform()->position().x, hit.point.x, 1e-3);
  EXPECT_NEAR(particle->transform()->position().z, hit.point.z, 1e-3);
  EXPECT_EQ(particle->transform()->position().y, 30);
  Up({540, 700});
}

class BeamDefaults : public BeamTest {};

TEST_F(BeamDefaults, TheRecordComesFromTheScenesBeam) {
  // Clears the fixture's record, so the values below can only come from the beam through Game.
  Game::WeaponSettings() = {};
  {
    SceneGraph::CreationScope scope;
    SceneObject::Create("Game")->AddComponent<Game>()->_menu = rig.menu;
  }
  Frame();
  const auto& s = Game::WeaponSettings().ParticleBeamSettings;
  ASSERT_TRUE(s);
  // The beam component's 6, not the 8 of the record that was cleared.
  EXPECT_EQ(s->BlastForce, 6);
  EXPECT_EQ(s->BlastRadius, 2);
  EXPECT_EQ(s->HitDelay, 0.2f);
}

}  // namespace
}  // namespace rubble
