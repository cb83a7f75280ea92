/*
 * Flies a UFO through its course and checks its single blast, the ways it can be brought down and
 * the reuse of its wreck. Firing takes a copy from the pool, places it from the pointer and sends
 * it from its start marker to the fire marker and then to the end marker. On the way it drops a
 * pooled blast, which falls and explodes by itself. The templates below carry different force and
 * radius values from the settings record, so a test can tell which source a value came from.
 * Sounds, live effects and the active flags are what the tests read.
 */
#include <gtest/gtest.h>

#include "city/building_block.h"
#include "game/game.h"
#include "input/input_process.h"
#include "platform/audio.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "pool/pool_manager.h"
#include "presentation/audio_controller.h"
#include "presentation/shake_manager.h"
#include "support/city_fixture.h"
#include "support/play_fixture.h"
#include "ui/menu.h"
#include "weapons/register_weapons.h"
#include "weapons/ufo/ufo.h"
#include "weapons/ufo/ufo_blast.h"
#include "weapons/ufo/ufo_destroyed.h"
#include "weapons/ufo/ufo_ship.h"

namespace rubble {
namespace {

// The blast has a layer of its own, so that its collisions with the UFO can be switched off
// without affecting anything else.
constexpr int kBlastLayer = 16;

// Makes each clip once and hands out the same one afterwards. The reference stays valid as more
// clips are added, since std::map doesn't move its elements. Tests recognise a clip by its name;
// its samples don't matter.
const std::shared_ptr<const AudioClip>& Clip(const char* name) {
  static std::map<std::string, std::shared_ptr<const AudioClip>> clips;
  auto& c = clips[name];
  if (!c) c = AudioClip::Create(name, std::vector<float>(480, 0.2f));
  return c;
}

const Template& TestBlast() {
  static Template t("TestUfoBlast", [] {
    auto* o = SceneObject::Create("blast");
    o->SetLayer(kBlastLayer);
    // Without gravity the blast's fall comes from its own speed alone, which one test measures
    // after a single frame.
    o->AddComponent<Rigidbody>()->SetUseGravity(false);
    o->AddComponent<SphereCollider>()->SetRadius(0.3f);
    auto* b = o->AddComponent<UFOBlast>();
    // 40 and 3 differ from the UFO's own 7 and 2 and from the fixture's record of 30 and 4, so any
    // of the three can be recognised in a result.
    b->_explosionForce = 40;
    b->_blastRadius = 3;
    b->_explosion = Clip("zap-boom");
    b->_blastPsPrefab = test::TestEffect("TestUfoBlastFx").Get<GfxEffect>();
    b->_blastHitLayerMask = LayerMask::Of({Layers::Default, Layers::Piece, Layers::Block});
    return o;
  });
  return t;
}

const Template& TestWreck() {
  static Template t("TestUfoWreck", [] {
    auto* o = SceneObject::Create("wreck");
    // One second, so a wreck is back in the pool after about 50 steps.
    o->AddComponent<UfoDestroyed>()->_timeBeforeRecycle = 1;
    auto* part = SceneObject::Create("part", o->transform());
    part->transform()->SetLocalPosition({1, 0, 0});
    // The part has a body with gravity and the root has none, so the part falls away from the
    // root. That changes its local position, which has to be restored on reuse.
    part->AddComponent<Rigidbody>();
    part->AddComponent<BoxCollider>();
    return o;
  });
  return t;
}

const Template& TestDebris() {
  // Needs no components, as the tests only count how many copies are alive.
  static Template t("TestUfoDebris", [] { return SceneObject::Create("debris"); });
  return t;
}

// Markers: start (0, 5, 0), fire (1, 2, 0), end (10, 5, 0), relative to the UFO.
const Template& TestUfo() {
  static Template t("UFO", [] {
    auto* root = SceneObject::Create("ufo");
    auto* ufo = root->AddComponent<UFO>();
    // Makes an empty child at an offset from the root, so the whole course moves along when the
    // UFO is placed.
    auto marker = [root](const char* name, Vector3 at) {
      auto* m = SceneObject::Create(name, root->transform());
      m->transform()->SetLocalPosition(at);
      return m->transform();
    };
    ufo->_startPos = marker("start", {0, 5, 0});
    ufo->_firePos = marker("fire", {1, 2, 0});
    ufo->_endPos = marker("end", {10, 5, 0});
    auto* saucer = SceneObject::Create("saucer", root->transform());
    saucer->SetLayer(Layers::UFO);
    // Kinematic, so the saucer is moved by code and not pushed about by what hits it, yet it can
    // still be struck by other bodies.
    saucer->AddComponent<Rigidbody>()->SetIsKinematic(true);
    saucer->AddComponent<BoxCollider>()->SetSize({2, 0.5f, 2});
    // Sits on the object with the collider, because that is where contacts, particles and strikes
    // arrive.
    saucer->AddComponent<UFOShip>();
    ufo->_ufoMesh = saucer->transform();
    ufo->_leftSpinner = SceneObject::Create("left", saucer->transform())->transform();
    ufo->_rightSpinner = SceneObject::Create("right", saucer->transform())->transform();
    ufo->_ufoBlast = TestBlast().Get<UFOBlast>();
    ufo->_explosionForce = 7;
    ufo->_blastRadius = 2;
    ufo->_sound = Clip("warble");
    ufo->_shootSound = Clip("shot");
    ufo->_ufoDestroyedVisualEffect = TestWreck().Get<UfoDestroyed>();
    // The address stays good for the whole run, since the template is a function-local static.
    ufo->_ufoDestroyedDebrisEffect = &TestDebris();
    ufo->_ufoDestroyedSoundEffect = Clip("crash");
    return root;
  });
  return t;
}

class UfoTest : public test::PlayTest {
 protected:
  explicit UfoTest(bool orthographic = true) {
    rig = test::MakeShotRig(canvas, {}, orthographic);
    // The blast starts close to the saucer and explodes on first contact, so without this it could
    // go off against its own ship. The rule belongs to the shared physics settings, which is why
    // the destructor takes it back.
    Physics::IgnoreLayerCollision(kBlastLayer, Layers::UFO);
    SceneGraph::CreationScope scope;
    auto* audio = SceneObject::Create("Audio");
    audio->AddComponent<AudioSource>();
    AudioController::Controller = nullptr;
    audio->AddComponent<AudioController>()->_audioSource = audio->GetComponent<AudioSource>();
    // The record wins over the values on the UFO and on the blast template.
    Game::WeaponSettings().UFOSettings = std::make_shared<UFOSettings>(UFOSettings{30, 4});
  }
  ~UfoTest() override { Physics::IgnoreLayerCollision(kBlastLayer, Layers::UFO, false); }
  UFO* FireUfo(Vector2 pointer = {540, 900}) {
    // The pointer is set first, since firing reads it through the rig's input.
    Input::SetPointerPosition(pointer);
    // The place given to the pool is only a stand-by; firing moves the UFO to its own spot.
    UFO* u = rig.pool->NewObject(TestUfo().Get<UFO>(), {}, {});
    u->FireWeapon(rig.input);
    return u;
  }
  static int Played(const char* clip) {
    int n = 0;
    for (auto& p : AudioMixer::Current()->played()) n += p.clip == clip;
    return n;
  }
  // Inactive blasts are left out, because used copies stay in the scene while they wait in the
  // pool.
  static std::vector<UFOBlast*> Blasts() {
    std::vector<UFOBlast*> out;
    for (UFOBlast* b : SceneGraph::Current().FindObjectsOfType<UFOBlast>())
      if (b->sceneObject()->activeInHierarchy()) out.push_back(b);
    return out;
  }
  test::ShotRig rig;
};

TEST_F(UfoTest, InTheSideViewItStandsAtThePointersXAtHeightFourteen) {
  UFO* ufo = FireUfo();
  Vector3 p = ufo->transform()->position();
  Vector3 pointer = rig.camera->ScreenToWorldPoint({540, 900, 0});
  EXPECT_NEAR(p.x, pointer.x, 1e-4);
  // The height is fixed and doesn't follow the pointer.
  EXPECT_EQ(p.y, 14);
  EXPECT_EQ(p.z, 0);
  EXPECT_EQ(Played("warble"), 1);
}

TEST_F(UfoTest, OneBlastPerFlightHalfWayThroughASecondsHover) {
  UFO* ufo = FireUfo();
  const float bodyX = ufo->_ufoMesh->position().x;
  int step = 0, hover = -1, released = -1, departed = -1;
  for (; step < 600 && ufo->sceneObject()->activeSelf(); ++step) {
    Frame();
    EXPECT_NEAR(ufo->_ufoMesh->position().x, bodyX, 1e-3) << "step " << step;  // keeps its x
    // The timer stands at 1 until the hover begins, so the first frame below 1 marks its start.
    if (hover < 0 && ufo->_shootTimer < 1) hover = step;
    if (released < 0 && !Blasts().empty()) released = step;
    if (departed < 0 && ufo->_shootTimer <= 0) {
      departed = step;
      // Stops at departure, while the blast is still falling, so that the checks below can read
      // its values.
      break;
    }
  }
  ASSERT_GE(hover, 0);
  EXPECT_NEAR(released - hover, 25, 1);  // 0.5 s
  EXPECT_NEAR(departed - hover, 50, 1);  // 1 s
  EXPECT_EQ(Played("shot"), 1);
  ASSERT_EQ(Blasts().size(), 1u);
  // From the record, and neither the template's 40 nor the UFO's 7.
  EXPECT_EQ(Blasts()[0]->ExplosionForce, 30);
  EXPECT_EQ(Blasts()[0]->BlastRadius, 4);
  // Off to the end marker and back into the pool, with no second blast.
  for (int i = 0; i < 1500 && ufo->sceneObject()->activeSelf(); ++i) Frame();
  EXPECT_FALSE(ufo->sceneObject()->activeSelf());
  EXPECT_EQ(Played("shot"), 1);
}

TEST_F(UfoTest, WithoutARecordTheBlastTakesTheUfosOwnValues) {
  // The UFO has to cope with a missing record, and the result shows that its own 7 and 2 are used
  // before the 40 and 3 on the blast.
  Game::WeaponSettings().UFOSettings = nullptr;
  FireUfo();
  for (int i = 0; i < 600 && Blasts().empty(); ++i) Frame();
  ASSERT_EQ(Blasts().size(), 1u);
  EXPECT_EQ(Blasts()[0]->ExplosionForce, 7);
  EXPECT_EQ(Blasts()[0]->BlastRadius, 2);
}

TEST_F(UfoTest, TheBlastFallsAndExplodesOnItsFirstContact) {
  test::MakeGround();
  SceneObject* storey = Instantiate(test::TestStorey({.name = "UfoStorey"}), {0, 0, 0});
  Frame();
  BuildingBlock* block = storey->GetComponentInChildren<BuildingBlock>();
  auto* blast = rig.pool->NewObject(TestBlast().Get<UFOBlast>(), {0, 8, 0}, {});
  // No UFO released this blast, so the test fills in what the UFO would have handed over.
  blast->ExplosionForce = 30;
  blast->BlastRadius = 3;
  Frame();
  // One frame of 0.02 s at 25 units a second is 0.5.
  EXPECT_NEAR(blast->transform()->position().y, 8 - 0.5f, 1e-3);  // 25 units a second
  // Taken before the explosion, so that only a shake added by the blast can raise the value.
  const float shake = ShakeManager::_shakeIntensity;
  for (int i = 0; i < 60 && blast->sceneObject()->activeSelf(); ++i) Frame();
  EXPECT_FALSE(blast->sceneObject()->activeSelf());
  EXPECT_TRUE(block->_shattered);
  EXPECT_EQ(Played("zap-boom"), 1);
  EXPECT_EQ(test::LiveObjectsNamed("TestUfoBlastFx"), 1);
  EXPECT_GT(ShakeManager::_shakeIntensity, shake);
}

TEST_F(UfoTest, AFeebleBlastShattersNothingButStillSoundsShowsAndShakes) {
  test::MakeGround();
  SceneObject* storey = Instantiate(test::TestStorey({.name = "UfoStorey2"}), {0, 0, 0});
  Frame();
  BuildingBlock* block = storey->GetComponentInChildren<BuildingBlock>();
  // The falling blast also strikes the block as a body. The huge limit keeps that knock from
  // breaking it and spoiling the check.
  block->_forceRequiredToShatter = 1e9f;  // only a blast could break it
  auto* blast = rig.pool->NewObject(TestBlast().Get<UFOBlast>(), {0, 8, 0}, {});
  blast->ExplosionForce = 0.005f;
  blast->BlastRadius = 3;
  for (int i = 0; i < 60 && blast->sceneObject()->activeSelf(); ++i) Frame();
  EXPECT_FALSE(blast->sceneObject()->activeSelf());
  EXPECT_FALSE(block->_shattered);
  EXPECT_EQ(Played("zap-boom"), 1);
  EXPECT_EQ(test::LiveObjectsNamed("TestUfoBlastFx"), 1);
  // Even a force of 0.005 shakes by more than 0.25, so the shake doesn't simply scale down to
  // nothing with the force.
  EXPECT_GT(ShakeManager::_shakeIntensity, 0.25f);
}

TEST_F(UfoTest, SomethingFlyingIntoTheShipBringsItDownBeforeItCanFire) {
  UFO* ufo = FireUfo();
  Step(30);
  {
    // A rock thrown up into the saucer.
    SceneGraph::CreationScope scope;
    auto* rock = SceneObject::Create("rock");
    // Three units at 30 a second take a tenth of a second, about 5 of the 30 frames allowed below.
    rock->transform()->SetPosition(ufo->_ufoMesh->position() - Vector3(0, 3, 0));
    auto* rb = rock->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity({0, 30, 0});
    rock->AddComponent<SphereCollider>()->SetRadius(0.3f);
  }
  for (int i = 0; i < 30 && ufo->sceneObject()->activeSelf(); ++i) Frame();
  EXPECT_FALSE(ufo->sceneObject()->activeSelf());
  EXPECT_EQ(Played("crash"), 1);
  EXPECT_EQ(test::LiveObjectsNamed("TestUfoWreck"), 1);
  EXPECT_EQ(test::LiveObjectsNamed("TestUfoDebris"), 1);
  // Four further seconds, so that a blast still pending on the recycled UFO would have time to
  // appear.
  Step(200);
  EXPECT_TRUE(Blasts().empty());  // no blast from a UFO destroyed before it fired
}

TEST_F(UfoTest, ParticlesThatHitTheShipBringItDown) {
  UFO* ufo = FireUfo();
  Step(5);
  {
    // A stream of colliding particles poured down onto the saucer.
    SceneGraph::CreationScope scope;
    auto* hose = SceneObject::Create("hose");
    hose->transform()->SetPosition(ufo->_ufoMesh->position() + Vector3(0, 3, 0));
    // Tips the emitter's forward axis from +z to straight down.
    hose->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
    auto* ps = hose->AddComponent<ParticleSystem>();
    ps->main.startSpeed = 20;
    ps->main.startLifetime = 1;
    ps->main.simulationSpace = ParticleSimulationSpace::World;
    // About two particles a frame. At speed 20 they cover the 3 units in 0.15 s, well within their
    // lifetime of 1 s.
    ps->emission.rateOverTime = 100;
    ps->shape.shapeType = ParticleShapeType::Point;
    ps->collision.enabled = true;
    // Collision alone only stops the particles; the ship hears of a hit just because messages are
    // sent as well.
    ps->collision.sendCollisionMessages = true;
  }
  for (int i = 0; i < 30 && ufo->sceneObject()->activeSelf(); ++i) Frame();
  EXPECT_FALSE(ufo->sceneObject()->activeSelf());
  EXPECT_EQ(Played("crash"), 1);
}

TEST_F(UfoTest, ALightningStrikeOnTheShipBringsItDownOnceOnly) {
  UFO* ufo = FireUfo();
  Frame();
  // Reached through the base type, so the test relies on nothing but the interface that strike
  // targets share.
  StrikeTarget* ship = ufo->_ufoMesh->sceneObject()->GetComponent<UFOShip>();
  ship->Blasted(ufo->_ufoMesh->position());
  ship->Blasted(ufo->_ufoMesh->position());  // a recycled UFO ignores it
  EXPECT_FALSE(ufo->sceneObject()->activeSelf());
  EXPECT_EQ(Played("crash"), 1);
  EXPECT_EQ(test::LiveObjectsNamed("TestUfoDebris"), 1);
}

TEST_F(UfoTest, TheWreckIsPutBackTogetherEachTimeItIsHandedOut) {
  rig.pool->_initialPoolSize = 1;  // the same copy comes back on the second hand-out
  UfoDestroyed* wreck = rig.pool->NewObject(TestWreck().Get<UfoDestroyed>(), {0, 20, 0}, {});
  Transform* part = wreck->transform()->GetChild(0);
  const Vector3 local = part->localPosition();
  // 0.8 s of falling, short of the 1 s after which the wreck is recycled, so the part is seen
  // displaced while the wreck is still out.
  Step(40);  // the part falls away
  EXPECT_GT(Vector3::Distance(part->localPosition(), local), 0.5f);
  Step(30);
  ASSERT_FALSE(wreck->sceneObject()->activeSelf());
  rig.pool->NewObject(TestWreck().Get<UfoDestroyed>(), {5, 20, 0}, {});  // a fresh copy
  UfoDestroyed* again = rig.pool->NewObject(TestWreck().Get<UfoDestroyed>(), {5, 20, 0}, {});
  // Without this the last check could pass on a copy whose part had never moved.
  ASSERT_EQ(again, wreck);
  // Compared exactly: the stored position is put back, so no rounding is expected.
  EXPECT_EQ(part->localPosition(), local);
}

class UfoThreeD : public UfoTest {
 protected:
  UfoThreeD() : UfoTest(false) {}
};

// In the perspective view the tap's ray decides x and z, where the side view leaves z at 0. The
// height stays 14 whatever the ray hits.
TEST_F(UfoThreeD, ItKeepsTheHitsZAtHeightFourteen) {
  test::MakeGround();
  Frame();
  UFO* ufo = FireUfo({540, 700});
  RaycastHit hit;
  // The pointer hasn't moved since the shot, so this ray gives the point that the UFO was placed
  // by.
  ASSERT_TRUE(rig.input->Raycast3D(hit));
  Vector3 p = ufo->transform()->position();
  EXPECT_NEAR(p.x, hit.point.x, 1e-4);
  EXPECT_NEAR(p.z, hit.point.z, 1e-4);
  EXPECT_EQ(p.y, 14);
}

// Built on the plain play fixture, because the UFO fixture fills in the very record that is to be
// derived here.
class UfoDefaults : public test::PlayTest {};

TEST_F(UfoDefaults, TheRecordComesFromTheUfosBlast) {
  RegisterWeapons();
  // Emptied first, so that a record found later can only have been made during the test.
  Game::WeaponSettings() = {};
  test::ShotRig rig = test::MakeShotRig(canvas, {TestUfo().Get<UFO>()});
  {
    SceneGraph::CreationScope scope;
    // The game gets its menu before the first frame runs, as it reads the weapons listed there
    // when it starts.
    SceneObject::Create("Game")->AddComponent<Game>()->_menu = rig.menu;
  }
  Frame();
  const auto& w = Game::WeaponSettings();
  ASSERT_TRUE(w.UFOSettings);
  // 40 and 3 come from the blast template; the UFO's own values would have given 7 and 2.
  EXPECT_EQ(w.UFOSettings->ExplosionForce, 40);
  EXPECT_EQ(w.UFOSettings->BlastRadius, 3);
}

}  // namespace
}  // namespace rubble
