/*
 * Takes a volcano through its states of rising, flowing, throwing fireballs and sinking, and
 * checks where it is placed and how it and its fireballs are reset by the pool. Firing sets the
 * position from the pointer and the number of fireballs from the settings record, or from the
 * volcano itself if there is none. Each later state is reached by stepping frames and is timed by
 * counting them, at 0.02 s a frame. The loops have upper limits, so a state that never ends fails
 * a check and does not hang the run.
 */
#include <gtest/gtest.h>

#include "content/meshes/mesh_builder.h"
#include "game/game.h"
#include "input/input_process.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "pool/pool_manager.h"
#include "support/city_fixture.h"
#include "support/play_fixture.h"
#include "ui/menu.h"
#include "weapons/register_weapons.h"
#include "weapons/volcano/fireball.h"
#include "weapons/volcano/volcano.h"

namespace rubble {
namespace {

const Template& TestFireball() {
  static Template t("TestFireball", [] {
    auto* o = SceneObject::Create("ball");
    o->SetLayer(test::kProjectileLayer);
    // No gravity, so a ball taken straight from the pool can be watched for its whole life without
    // falling into anything.
    o->AddComponent<Rigidbody>()->SetUseGravity(false);
    o->AddComponent<SphereCollider>()->SetRadius(0.5f);
    o->AddComponent<MeshRenderer>();
    o->AddComponent<Fireball>();
    return o;
  });
  return t;
}

// The constructed values: rises to 1.4, three fireballs over half a second.
const Template& TestVolcano() {
  static Template t("Volcano", [] {
    auto* root = SceneObject::Create("volcano");
    auto* body = SceneObject::Create("body", root->transform());
    MeshBuilder cube;
    // Raised by half its height, so that the base sits at y 0 and scaling in y makes the body grow
    // upwards from the ground.
    cube.AddBox({0, 0.5f, 0}, {1, 1, 1}, {});
    body->AddComponent<MeshFilter>()->SetMesh(cube.Build());
    body->AddComponent<MeshRenderer>()->sharedMaterial = std::make_shared<Material>("Lava");
    auto* v = root->AddComponent<Volcano>();
    v->_volcanoMesh = body->transform();
    v->_fireBall = TestFireball().Get<Fireball>();
    // The height at which the lava line starts, which a reused volcano has to return to.
    v->_flowStart = 1;
    return root;
  });
  return t;
}

class VolcanoTest : public test::PlayTest {
 protected:
  explicit VolcanoTest(bool orthographic = true) {
    rig = test::MakeShotRig(canvas, {}, orthographic);
    Game::WeaponSettings().VolcanoSettings = std::make_shared<VolcanoSettings>(VolcanoSettings{3});
  }
  // `poolPlace` matters only where firing finds no point to stand on and leaves the volcano where
  // the pool put it.
  Volcano* Fire(Vector2 pointer = {540, 900}, const Vector3& poolPlace = {}) {
    Input::SetPointerPosition(pointer);
    Volcano* v = rig.pool->NewObject(TestVolcano().Get<Volcano>(), poolPlace, {});
    v->FireWeapon(rig.input);
    return v;
  }
  static int Fireballs() { return test::LiveObjectsNamed("TestFireball"); }
  // Reads the y of the vector the shader uses for the lava, from the renderer's own material and
  // not the shared one, so other volcanoes don't affect it.
  static float FlowLine(Volcano* v) {
    return v->_volcanoMesh->sceneObject()->GetComponent<Renderer>()->material()->GetVector(
        "_FlowPos").y;
  }
  test::ShotRig rig;
};

TEST_F(VolcanoTest, ItStandsBehindTheCityAtTheTappedXAndRisesFromNothing) {
  Volcano* v = Fire();
  Vector3 p = v->transform()->position();
  EXPECT_NEAR(p.x, rig.camera->ScreenToWorldPoint({540, 900, 0}).x, 1e-4);
  EXPECT_EQ(p.y, 9);
  EXPECT_EQ(p.z, 23);
  // Only the body is flattened; the root keeps its place while the body's scale in y grows.
  EXPECT_EQ(v->_volcanoMesh->localScale().y, 0);
  EXPECT_EQ(v->BallsToFire, 3);
}

TEST_F(VolcanoTest, ItRisesFlowsThrowsItsFireballsThenWaitsAndSinks) {
  Volcano* v = Fire();
  int rise = 0;
  for (; v->_state == VolcanoState::Rise && rise < 1000; ++rise) Frame();
  EXPECT_GE(v->_volcanoMesh->localScale().y, 1.3f);
  EXPECT_NEAR(rise, 262, 3);  // about five seconds
  ASSERT_EQ(v->_state, VolcanoState::Flow);
  const float top = FlowLine(v);
  int flow = 0;
  for (; v->_state == VolcanoState::Flow && flow < 1000; ++flow) Frame();
  EXPECT_NEAR(flow, 100, 1);  // two seconds of lava
  // The line moves downwards as the lava flows, so a lower value means more flow.
  EXPECT_LT(FlowLine(v), top - 5);
  // The first step of Fire has run: its count-down started at 0 and must
  // first fall below it, so the first fireball leaves on the second.
  ASSERT_EQ(v->_state, VolcanoState::Fire);
  EXPECT_EQ(Fireballs(), 0);
  Frame();
  EXPECT_EQ(Fireballs(), 1);
  int fire = 0;
  for (; v->_state == VolcanoState::Fire && fire < 1000; ++fire) Frame();
  EXPECT_EQ(Fireballs(), 3);
  // Half a second over three balls is about 0.167 s, or 8.3 frames, so the two that remain take
  // about 17.
  EXPECT_NEAR(fire, 18, 2);  // the other two, about 0.17 s apart
  ASSERT_EQ(v->_state, VolcanoState::Sink);
  const float y = v->transform()->position().y;
  // One step short of the 150 that make up three seconds, so the volcano must not have moved at
  // all yet.
  Step(149);
  EXPECT_EQ(v->transform()->position().y, y);  // three seconds' wait
  Step(10);
  EXPECT_LT(v->transform()->position().y, y - 0.1f);
}

TEST_F(VolcanoTest, WithNoFireballsItGoesStraightToSinking) {
  Game::WeaponSettings().VolcanoSettings->NumFireBalls = 0;
  Volcano* v = Fire();
  // Four seconds, less than the 262 frames a normal rise takes. Being in Sink with a height of 0
  // therefore shows that the rise was skipped.
  Step(200);
  EXPECT_EQ(v->_state, VolcanoState::Sink);
  EXPECT_EQ(v->_volcanoMesh->localScale().y, 0);
  EXPECT_EQ(Fireballs(), 0);
}

TEST_F(VolcanoTest, WithoutARecordItThrowsItsOwnNumber) {
  Game::WeaponSettings().VolcanoSettings = nullptr;
  EXPECT_EQ(Fire()->BallsToFire, 3);
}

TEST_F(VolcanoTest, ItSinksForAsLongAsACameraSeesItThenGoesBackToThePool) {
  Game::WeaponSettings().VolcanoSettings->NumFireBalls = 0;
  Volcano* v = Fire({540, 1500}, {});
  v->transform()->SetPosition({0, 10, 0});  // in the middle of the view
  // With no fireballs the body never rises and would keep a height of 0, so it is scaled up by
  // hand to give the camera something to see.
  v->_volcanoMesh->SetLocalScale({4, 4, 4});
  Step(155);  // the wait, then a little sinking
  ASSERT_TRUE(v->sceneObject()->activeSelf());
  EXPECT_LT(v->transform()->position().y, 10);
  for (int i = 0; i < 2000 && v->sceneObject()->activeSelf(); ++i) Frame();
  EXPECT_FALSE(v->sceneObject()->activeSelf());
  // It went under the bottom of the view (y 0) before the pool took it.
  EXPECT_LT(v->transform()->position().y, -1.5f);
}

TEST_F(VolcanoTest, AFireballFromThePoolStartsWholeWithNoDragAndShrinksAwayAfterEightSeconds) {
  rig.pool->_initialPoolSize = 1;
  Fireball* ball = rig.pool->NewObject(TestFireball().Get<Fireball>(), {0, 5, 0}, {});
  Rigidbody* rb = ball->sceneObject()->GetComponent<Rigidbody>();
  EXPECT_EQ(ball->transform()->localScale(), Vector3(1.5f, 1.5f, 1.5f));
  // Spoils the drag on purpose, so that the 0 after reuse can only come from a reset.
  rb->SetDrag(3);
  Step(400);  // eight seconds
  // The ball keeps its full size for the whole eight seconds; the shrinking starts after them.
  EXPECT_NEAR(ball->transform()->localScale().x, 1.5f, 0.05f);
  Step(50);
  EXPECT_LT(ball->transform()->localScale().x, 1.2f);
  for (int i = 0; i < 100 && ball->sceneObject()->activeSelf(); ++i) Frame();
  EXPECT_FALSE(ball->sceneObject()->activeSelf());
  rig.pool->NewObject(TestFireball().Get<Fireball>(), {0, 5, 0}, {});  // a fresh copy first
  Fireball* again = rig.pool->NewObject(TestFireball().Get<Fireball>(), {0, 5, 0}, {});
  // Ensures that the checks below look at the used ball and not at a new one.
  ASSERT_EQ(again, ball);
  EXPECT_EQ(ball->transform()->localScale(), Vector3(1.5f, 1.5f, 1.5f));
  EXPECT_EQ(rb->drag(), 0);
  EXPECT_EQ(ball->_aliveTime, 8);
}

TEST_F(VolcanoTest, AVolcanoFromThePoolFlowsAndWaitsAgain) {
  rig.pool->_initialPoolSize = 1;
  Volcano* v = Fire();
  // Runs up to Sink so that the flow timer is used up and the lava line has moved, which gives the
  // reset something to undo.
  for (int i = 0; i < 2000 && v->_state != VolcanoState::Sink; ++i) Frame();
  // Sends it back at once, without the wait and the sinking.
  v->Recycle();
  Fire();  // a fresh copy first
  Volcano* again = Fire();
  ASSERT_EQ(again, v);
  // Back to the full two seconds of flow, as the wait below is to its three.
  EXPECT_EQ(v->_flowTimer, 2);
  EXPECT_EQ(v->_waitToSink, 3);
  EXPECT_EQ(FlowLine(v), 1);
  EXPECT_EQ(v->_state, VolcanoState::Rise);
}

class VolcanoThreeD : public VolcanoTest {
 protected:
  VolcanoThreeD() : VolcanoTest(false) {}
};

TEST_F(VolcanoThreeD, AtEmptySkyItErruptsWhereThePoolPutIt) {
  // The tap is high on the screen, where the ray meets nothing, so the place from the pool has to
  // stand.
  Volcano* v = Fire({540, 1900}, {3, 0, 4});
  EXPECT_EQ(v->transform()->position(), Vector3(3, 0, 4));
  // Rise, flow and the first ball need about 262 + 100 + 2 frames, well inside the limit.
  for (int i = 0; i < 1000 && Fireballs() == 0; ++i) Frame();
  EXPECT_GT(Fireballs(), 0);
}

TEST_F(VolcanoThreeD, AHitPlacesItOnThePoint) {
  test::MakeGround();
  Frame();
  Volcano* v = Fire({540, 700});
  // The hit on the ground gives height 0, where the side view would have set 9.
  EXPECT_NEAR(v->transform()->position().y, 0, 1e-3);
}

// Free of the volcano fixture, which would already have supplied a record.
class VolcanoDefaults : public test::PlayTest {};

TEST_F(VolcanoDefaults, TheRecordComesFromTheTemplate) {
  RegisterWeapons();
  Game::WeaponSettings() = {};
  test::ShotRig rig = test::MakeShotRig(canvas, {TestVolcano().Get<Volcano>()});
  {
    SceneGraph::CreationScope scope;
    SceneObject::Create("Game")->AddComponent<Game>()->_menu = rig.menu;
  }
  Frame();
  ASSERT_TRUE(Game::WeaponSettings().VolcanoSettings);
  // The number on the volcano template itself, copied when the game starts.
  EXPECT_EQ(Game::WeaponSettings().VolcanoSettings->NumFireBalls, 3);
}

}  // namespace
}  // namespace rubble
