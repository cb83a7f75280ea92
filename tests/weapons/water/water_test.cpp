/*
 * Steps a small water surface frame by frame and checks what its waves, its drain and its splashes
 * do to vertices, bodies and storeys. The fixture sets up pool, audio and ground; a test then
 * calls MakeWater, starts a wave with AddTsunami or sets _nuke, and advances time with Frame. The
 * wave list, its count, update and _nuke are static in WaterDeform, so a test that measures twice
 * has to clear them itself. Expected numbers derive from a front that starts at -80 and gains 0.18
 * per 0.02 s frame, the 55-wide window ahead of it, and the factor 6 on the curves.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "city/building_block.h"
#include "game/game.h"
#include "game/weapon_defaults.h"
#include "platform/audio.h"
#include "platform/device.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "pool/pool_manager.h"
#include "presentation/audio_controller.h"
#include "support/city_fixture.h"
#include "support/play_fixture.h"
#include "weapons/bombs/bomb.h"
#include "weapons/register_weapons.h"
#include "weapons/water/tsunami.h"
#include "weapons/water/water.h"
#include "weapons/water/water_deform.h"

namespace rubble {
namespace {

// Turns stored heights into world heights: a vertex stored at 2 lies at 2 + 11 = 13, which is also
// the top of the trigger and the height where splashes appear.
constexpr float kObjectY = 11;
// Stored vertex x positions of the test surface; the last one may never move.
const std::vector<float> kXs = {-70, -40, -20, 0, 20, 30};
// Index in kXs of the vertex at x = 30, which MakeWater paints with red 0.
constexpr size_t kFixed = 5;

std::shared_ptr<const AudioClip> Clip(const char* name) {
  return AudioClip::Create(name, std::vector<float>(480, 0.2f));
}

// A water surface like the game's: at (0, 11, 0), stored vertices at the x
// of kXs and height 2 (wave-space height 2 - 11 = -9), a trigger over
// x -50..50, y 0..13, z -10..-2 in the world, linear curves (the normal one
// rising from 0 to 1 across the window, the drained one from -2.5 to -2.5).
class WaterTest : public test::PlayTest {
 protected:
  // The static Controller is cleared before the new AudioController is added, so no pointer from
  // an earlier test is in place when it arrives.
  WaterTest() {
    SceneGraph::CreationScope scope;
    pool = SceneObject::Create("Pool")->AddComponent<PoolManager>();
    auto* audioObject = SceneObject::Create("Audio");
    audioObject->AddComponent<AudioSource>();
    AudioController::Controller = nullptr;
    audioObject->AddComponent<AudioController>()->_audioSource =
        audioObject->GetComponent<AudioSource>();
    test::MakeGround(80);  // its top at y = 0
  }
  // Builds the surface and points deform and renderer, and with standing also water, at the new
  // parts; a second call redirects them to the newer surface. The creation scope stays open until
  // the return, so mesh, trigger and fields are all set when it closes.
  WaterDeform* MakeWater(bool standing = false) {
    SceneGraph::CreationScope scope;
    auto* o = SceneObject::Create("Water");
    o->SetLayer(4);
    o->transform()->SetPosition({0, kObjectY, 0});
    auto mesh = std::make_shared<Mesh>();
    for (size_t i = 0; i < kXs.size(); ++i) {
      mesh->positions.push_back({kXs[i], 2, 0});
      // The red channel decides whether waves may move a vertex: 40 lets it move, 0 pins it. The
      // drain takes no notice of it.
      mesh->colors.push_back(i == kFixed ? Color32{0, 90, 200, 255} : Color32{40, 120, 200, 255});
    }
    o->AddComponent<MeshFilter>()->SetMesh(mesh);
    renderer = o->AddComponent<MeshRenderer>();
    renderer->sharedMaterial = std::make_shared<Material>("Water");
    auto* box = o->AddComponent<BoxCollider>();
    // The centre is local to an object at y = 11: 6.5 - 11 = -4.5 puts it at 6.5 in the world, and
    // half of the height 13 each way gives 0..13.
    box->SetCenter({0, 6.5f - kObjectY, -6});
    box->SetSize({100, 13, 8});
    box->SetIsTrigger(true);
    if (standing) {
      auto* w = o->AddComponent<Water>();
      w->_fallbackWaterMaterial = std::make_shared<Material>("Lit");
      w->_splash = SceneObject::Create("splash", o->transform())->AddComponent<ParticleSystem>();
      w->_splashSounds = {Clip("splash")};
      water = w;
    }
    auto* d = o->AddComponent<WaterDeform>();
    d->_force = 10;
    // Scales both curves: the drained value -2.5 becomes an offset of 6 x -2.5 = -15, and the
    // normal curve lifts a vertex by at most 6.
    d->_intensity = 6;
    d->_effectRadius = 3;
    d->_effectLayerMask = LayerMask::Of({Layers::Default, Layers::Block, Layers::Piece});
    d->_curve = AnimationCurve::Linear(0, 0, 1, 1);
    d->_curveNuke = AnimationCurve::Linear(0, -2.5f, 1, -2.5f);
    deform = d;
    return d;
  }
  // The stored height of vertex i as the mesh has it now.
  float Height(size_t i) const { return deform->_meshFilter->mesh()->positions[i].y; }
  int Played(const char* clip) const {
    int n = 0;
    for (auto& p : AudioMixer::Current()->played()) n += p.clip == clip;
    return n;
  }
  // Gravity is off so that a body's speed comes just from what a test sets or the water adds; the
  // drain test turns it on again.
  static Rigidbody* Body(const Vector3& at) {
    auto* o = SceneObject::Create("body");
    o->transform()->SetPosition(at);
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    o->AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
    return rb;
  }

  PoolManager* pool = nullptr;
  WaterDeform* deform = nullptr;
  // Stays null unless MakeWater was asked for a standing surface.
  Water* water = nullptr;
  MeshRenderer* renderer = nullptr;
};

TEST_F(WaterTest, AWaveRunsFromMinusEightyAndRetiresOnceItsFrontPassesThirtyFour) {
  MakeWater();
  WaterDeform::AddTsunami();
  EXPECT_TRUE(WaterDeform::update);
  EXPECT_EQ(WaterDeform::_tsunamis, std::vector<float>{-80});
  EXPECT_EQ(WaterDeform::_tsunamiCount, 1);
  int frames = 0;
  float last = -80;
  // The front is noted before each frame, so after the loop last holds its position just before
  // the frame that retired the wave. The limit of 1000 ends the loop if a wave never retires.
  while (WaterDeform::_tsunamiCount > 0 && frames < 1000) {
    last = WaterDeform::_tsunamis[0];
    Frame(0.02f);
    ++frames;
  }
  EXPECT_LE(last, 34);  // retired in the first frame that took it past 34
  EXPECT_GT(last + 0.18f, 34);
  EXPECT_EQ(frames, 634);               // 114 / 0.18 rounded up
  EXPECT_FALSE(WaterDeform::update);
  EXPECT_TRUE(WaterDeform::_tsunamis.empty());
}

TEST_F(WaterTest, TheWaveRaisesTheMovableWaterAheadOfItsFrontAlongTheCurve) {
  MakeWater();
  WaterDeform::AddTsunami();
  Frame(0.02f);  // the front at -79.82
  const float front = -80 + 0.18f;
  // -70 and -40 lie in the window (front, front + 55): raised by 6 x d / 55.
  EXPECT_NEAR(Height(0), 2 + 6 * (-70 - front) / 55, 1e-4);
  EXPECT_NEAR(Height(1), 2 + 6 * (-40 - front) / 55, 1e-4);
  // At -20 the vertex is 59.82 ahead of the front, beyond the 55 of the window.
  EXPECT_EQ(Height(2), 2);                     // ahead of the window
  // 101 frames in total bring the front to -80 + 101 x 0.18 = -61.82, so -70 lies behind it and is
  // no longer written.
  for (int i = 0; i < 100; ++i) Frame(0.02f);  // the front past -70: -70 keeps its last height
  const float kept = Height(0);
  EXPECT_GT(kept, 2);
  Frame(0.02f);
  EXPECT_EQ(Height(0), kept);
  while (WaterDeform::_tsunamiCount > 0) Frame(0.02f);
  EXPECT_EQ(Height(kFixed), 2);  // red 0: never moves
}

TEST_F(WaterTest, TwoWavesStartedTogetherPushABodyFourTimesAsHard) {
  MakeWater();
  // Measures the x speed that the given number of simultaneous waves gives a fresh body 33 ahead
  // of their front. The first frame runs before any wave exists. Destroying the body and resetting
  // the static wave state at the end lets the next call start from calm water; leftover waves
  // would add to its push.
  auto pushAfterOneFrame = [&](int waves) {
    Rigidbody* body = Body({-80 + 0.18f + 33, 16, 0});
    Frame(0.02f);
    for (int i = 0; i < waves; ++i) WaterDeform::AddTsunami();
    Frame(0.02f);  // the search pushes
    Frame(0.02f);  // the step that carries it
    float v = body->velocity().x;
    body->sceneObject()->Destroy();
    WaterDeform::_tsunamis.clear();
    WaterDeform::_tsunamiCount = 0;
    WaterDeform::update = false;
    return v;
  };
  const float one = pushAfterOneFrame(1);
  EXPECT_NEAR(one, 6 * 0.02f, 1e-4);
  // Four times, not twice: one wave gives 0.12, two give 0.48, so a second wave does more than add
  // its own equal push.
  EXPECT_NEAR(pushAfterOneFrame(2), 4 * one, 1e-4);
}

struct ForceCase {
  const char* name;
  float force;
  bool shatters;
};
void PrintTo(const ForceCase& c, std::ostream* os) {
  *os << c.name;
}
class WaterForceTest : public WaterTest, public ::testing::WithParamInterface<ForceCase> {};

// The storey starts 4 beyond the point 33 ahead of the front. In 120 frames the front gains 21.6,
// so that point travels from -47 to -25.4 and passes the storey at -43.
TEST_P(WaterForceTest, StoreysInTheWavesPathShatterOnlyAboveStrengthOne) {
  MakeWater();
  Game::WeaponSettings().TsunamiSettings = std::make_shared<TsunamiSettings>();
  Game::WeaponSettings().TsunamiSettings->Force = GetParam().force;
  SceneObject* storey = Instantiate(test::TestStorey({.asleep = false}), {-80 + 33 + 4, 14, 0},
                                    Quaternion::Identity());
  Frame();
  WaterDeform::AddTsunami();
  // The saved force has reached the surface by the time AddTsunami returns, so settings must be in
  // place before a wave is added.
  EXPECT_EQ(deform->Force, GetParam().force);
  for (int i = 0; i < 120; ++i) Frame(0.02f);
  BuildingBlock* block = storey->GetComponentInChildren<BuildingBlock>(true);
  EXPECT_EQ(block->_shattered, GetParam().shatters);
  // At strength 1 the storey is not even damaged, which a check for shattering alone would not
  // show.
  if (!GetParam().shatters) {
    EXPECT_EQ(block->_HP, 100);
  }
}

INSTANTIATE_TEST_SUITE_P(Strengths, WaterForceTest,
                         ::testing::Values(ForceCase{"One", 1, false}, ForceCase{"Ten", 10, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaterTest, ANukeDrainsTheWaterAndCancelsItsWavesUntilSomethingStaysInIt) {
  MakeWater();
  WaterDeform::AddTsunami();
  Frame(0.02f);
  WaterDeform::_nuke = true;
  Frame(0.02f);
  EXPECT_TRUE(WaterDeform::_tsunamis.empty());
  EXPECT_EQ(WaterDeform::_tsunamiCount, 0);
  EXPECT_TRUE(WaterDeform::update);  // left as it was
  // The loop includes the vertex with red 0: waves leave it alone, but the drain lowers it by 15
  // like the others.
  for (size_t i = 0; i < kXs.size(); ++i) EXPECT_EQ(Height(i), 2 - 15) << i;
  WaterDeform::AddTsunami();  // fired while drained: gone on the next frame
  for (int i = 0; i < 50; ++i) Frame(0.02f);
  EXPECT_TRUE(WaterDeform::_nuke);
  EXPECT_TRUE(WaterDeform::_tsunamis.empty());
  // A falling body stays in the trigger: the drain ends and the trigger rests.
  Rigidbody* body = Body({0, 8, -6});
  body->SetUseGravity(true);
  body->SetDrag(3);
  // Stops at the first frame in which the drain has ended, so the checks below see the state right
  // after the change.
  for (int i = 0; i < 5 && WaterDeform::_nuke; ++i) Frame(0.02f);
  EXPECT_FALSE(WaterDeform::_nuke);
  EXPECT_FALSE(deform->_boxCollider->enabled());
  // The drag of 3 set above makes this visible: the surface itself resets it to 0.
  EXPECT_EQ(body->drag(), 0);
  EXPECT_EQ(Height(3), 2 - 15);  // still low until a wave passes
  // The trigger comes back after three seconds of frames with waves running.
  for (int i = 0; i < 100; ++i) Frame(0.02f);
  EXPECT_FALSE(deform->_boxCollider->enabled());  // calm water: nothing is processed
  WaterDeform::AddTsunami();
  // 151 x 0.02 = 3.02 s, just over the three seconds, while a wave needs 634 frames to retire and
  // so is still running here.
  for (int i = 0; i < 151; ++i) Frame(0.02f);
  EXPECT_TRUE(deform->_boxCollider->enabled());
}

TEST_F(WaterTest, AWaveOverDrainedWaterFollowsTheDrainedCurve) {
  MakeWater();
  WaterDeform::_nuke = true;
  Frame(0.02f);
  // Ends the drain by hand, leaving the vertices low, so the wave meets water that is drained
  // while _nuke is already false.
  WaterDeform::_nuke = false;
  WaterDeform::AddTsunami();
  Frame(0.02f);
  // Drained (wave-space height -24, below -18): rest + 6 x -2.5.
  EXPECT_NEAR(Height(0), 2 - 15, 1e-4);
}

// The bodies enter 20 apart in x, so the position of the single splash also tells which one caused
// it. Without gravity they arrive at exactly 8 and 5.
TEST_F(WaterTest, FallingInSplashesAboveSpeedFiveAndTheWaterHoldsBodiesBack) {
  MakeWater(true);
  Frame();
  Rigidbody* fast = Body({-10, 14, -6});
  fast->SetVelocity({0, -8, 0});
  Rigidbody* slow = Body({10, 13.5f, -6});
  slow->SetVelocity({0, -5, 0});  // exactly 5: no splash
  for (int i = 0; i < 10; ++i) Frame(0.02f);
  EXPECT_EQ(Played("splash"), 1);
  EXPECT_NEAR(water->_splash->transform()->position().x, -10, 0.5f);
  EXPECT_EQ(water->_splash->transform()->position().y, 13);
  for (Rigidbody* b : {fast, slow}) {
    EXPECT_EQ(b->drag(), 5);
    EXPECT_EQ(b->angularDrag(), 5);
  }
  slow->transform()->SetPosition({10, 30, -6});  // out of the water
  Frame(0.02f);
  Frame(0.02f);
  EXPECT_EQ(slow->drag(), 0);
  // Leaving the water resets drag but not angular drag, so a body keeps the 5 it picked up.
  EXPECT_EQ(slow->angularDrag(), 5);
}

TEST_F(WaterTest, SimpleShadersGetTheFallbackMaterial) {
  for (int level : {29, 30}) {
    // Set before MakeWater because the material is chosen while the surface is being set up; no
    // frame runs before the check.
    Device::SetGraphicsShaderLevel(level);
    MakeWater(true);
    EXPECT_EQ(renderer->sharedMaterial == water->_fallbackWaterMaterial, level < 30) << level;
  }
  Device::SetGraphicsShaderLevel(35);
}

const Template& TestTsunami() {
  static Template t("Tsunami", [] {
    auto* o = SceneObject::Create("tsunami");
    o->AddComponent<Tsunami>()->_sound = Clip("surge");
    return o;
  });
  return t;
}

TEST_F(WaterTest, TheTsunamiAddsAWavePlaysItsSoundAndGoesBackEvenOverTheInterface) {
  MakeWater();
  RegisterWeapons();
  WeaponSettings s;
  // An assertion, since the next line dereferences the settings that Fill creates.
  ASSERT_TRUE(WeaponDefaults::Fill(WeaponRecord::Tsunami, nullptr, s));
  EXPECT_EQ(s.TsunamiSettings->Force, 10);
  EventSystem::current()->SetSelectedGameObject(canvas->sceneObject());
  const float ready = FireWeaponBase::ReadyToFireTime();
  auto* t = pool->NewObject(TestTsunami().Get<Tsunami>(), {}, {});
  // Works without an input object, and the weapon is inactive again as soon as the call returns,
  // with no frame in between.
  t->FireWeapon(nullptr);
  EXPECT_EQ(WaterDeform::_tsunamiCount, 1);
  EXPECT_EQ(Played("surge"), 1);
  EXPECT_FALSE(t->sceneObject()->activeSelf());
  EXPECT_EQ(FireWeaponBase::ReadyToFireTime(), ready);  // no shared cooldown
}

TEST_F(WaterTest, ANukeDrainsTheWater) {
  MakeWater();
  auto* b = pool->NewObject(
      test::TestBomb({.name = "Nuke", .explosionForce = 0, .changeSky = true, .fallDirectY = true})
          .Get<Bomb>(),
      {}, {});
  // At 10 a second the bomb covers the 2 units to the ground in about 10 of the 30 frames. Its z
  // of 0 lies outside the trigger's -10..-2; a body staying in there would end the drain.
  b->transform()->SetPosition({0, 2, 0});
  b->sceneObject()->GetComponent<Rigidbody>()->SetVelocity({0, -10, 0});
  for (int i = 0; i < 30 && b->_alive; ++i) Frame(0.02f);
  EXPECT_FALSE(b->_alive);
  EXPECT_TRUE(WaterDeform::_nuke);
}

}  // namespace
}  // namespace rubble
