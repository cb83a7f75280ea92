#include <gtest/gtest.h>

#include <ostream>

#include "game/game.h"
#include "input/camera_instance.h"
#include "input/input_process.h"
#include "input/projectile_drop_position.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "support/play_fixture.h"
#include "ui/menu.h"
#include "weapons/bombs/bomb.h"

namespace rubble {
namespace {

// Weapon 0 fires on the press, weapon 1 on the release after a drag.
class FiringTest : public test::PlayTest {
 protected:
  FiringTest() {
    Game::WeaponSettings() = {};
    tap = test::TestBomb({.name = "Bomb"}).Get<Bomb>();
    drag = test::TestBomb({.name = "DragBomb", .releaseToFire = true}).Get<Bomb>();
    rig = test::MakeShotRig(canvas, {tap, drag});
    Frame();
  }
  void Select(int i) {
    rig.menu->OnWeaponSelected(i);
    Frame();  // the selecting frame fires nothing
  }
  size_t Fired() const { return test::LiveBombs().size(); }
  Vector3 DropPosition() const { return rig.drop->transform()->position(); }
  bool ArrowsShown() const { return rig.arrows[2]->color().a > 0; }
  // The screen point's world point through the side-view camera, worked out by hand:
  // ortho size 10 on 1080 x 1920 is 11.25 x 20 world units around (0, 10).
  static Vector2 World(float x, float y) {
    return {(x / 1080 - 0.5f) * 11.25f, 10 + (y / 1920 - 0.5f) * 20};
  }

  Bomb* tap = nullptr;
  Bomb* drag = nullptr;
  test::ShotRig rig;
  const Vector2 kButton{90, 90};  // over weapon button 0
};

// A tap drops the bombs from straight above the tapped point (in the side
// view), from over the top edge of the view and a little in front of it.
void ExpectDropAbove(Vector3 drop, Vector2 tapped) {
  EXPECT_NEAR(drop.x, tapped.x, 1e-3);
  EXPECT_GE(drop.y, 10 + 10 + 2);  // the view's top edge is at 20
  EXPECT_GT(drop.y, tapped.y + 20);
  EXPECT_LT(drop.z, 0);  // towards the camera, so its fall passes in front of the city
}

TEST_F(FiringTest, TapFiresOnThePressOnlyFromAboveTheTappedPoint) {
  Select(0);
  Down({500, 800});
  EXPECT_EQ(Fired(), 1u);
  EXPECT_GT(rig.cooldowns[0]->fillAmount(), 0.99f);
  ExpectDropAbove(DropPosition(), World(500, 800));
  Vector3 drop = DropPosition();
  Move({300, 400});
  Up({300, 400});
  EXPECT_EQ(Fired(), 1u);
  EXPECT_EQ(DropPosition(), drop);  // the release does nothing
  EXPECT_FALSE(ArrowsShown());      // a press-to-fire weapon draws no arrow
}

TEST_F(FiringTest, TwoFingersFireNothingOnThePressOrTheRelease) {
  for (int weapon : {0, 1}) {
    Select(weapon);
    pointer->Queue([] {
      Input::TouchDown(1, {500, 800});
      Input::TouchDown(2, {700, 800});
    });
    Down({500, 800});
    Move({300, 400});
    pointer->Queue([] {
      Input::TouchUp(1);
      Input::TouchUp(2);
    });
    Up({300, 400});
    EXPECT_EQ(Fired(), 0u) << "weapon " << weapon;
    EXPECT_EQ(rig.cooldowns[static_cast<size_t>(weapon)]->fillAmount(), 0);
  }
  Down({500, 800});  // then one finger fires again
  EXPECT_EQ(Fired(), 0u) << "weapon 1 fires on the release";
  Up({500, 800});
  EXPECT_EQ(Fired(), 1u);
}

TEST_F(FiringTest, PressDuringCooldownNeitherFiresNorRestartsIt) {
  Select(0);
  Down({500, 800});
  Up({500, 800});
  Step(50);  // one of the four seconds
  float before = rig.cooldowns[0]->fillAmount();
  EXPECT_NEAR(before, 0.75f, 0.01f);
  Down({500, 800});
  Up({500, 800});
  EXPECT_EQ(Fired(), 1u);
  EXPECT_LT(rig.cooldowns[0]->fillAmount(), before);
  Step(160);
  EXPECT_EQ(rig.cooldowns[0]->fillAmount(), 0);
  Down({500, 800});
  EXPECT_EQ(Fired(), 2u);
}

struct DragCase {
  const char* name;
  Vector2 release;
  bool moves;
  Vector2 aim;  // the screen point the drop position is placed from (p.x, y')
  Vector2 direction;
};
void PrintTo(const DragCase& c, std::ostream* os) {
  *os << c.name;
}

class DragFiringTest : public FiringTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragFiringTest, ReleaseFiresAndPlacesTheDropPositionBesideThePress) {
  const DragCase& c = GetParam();
  Select(1);
  Down({500, 800});
  EXPECT_EQ(Fired(), 0u);
  Move({600, 600});
  EXPECT_TRUE(ArrowsShown());
  Move(c.release);
  Up(c.release);
  EXPECT_FALSE(ArrowsShown());
  ASSERT_EQ(Fired(), 1u);
  Vector2 target = World(c.release.x, c.release.y);  // the bomb flies at the release point
  EXPECT_NEAR(test::LiveBombs()[0]->_targetPosition.x, target.x, 1e-3);
  EXPECT_NEAR(test::LiveBombs()[0]->_targetPosition.y, target.y, 1e-3);
  Vector3 drop = DropPosition();
  if (!c.moves) {
    ExpectDropAbove(drop, target);  // no drag: placed as for a tap
    return;
  }
  Vector2 q = World(c.aim.x, c.aim.y);
  Vector3 viaCamera = rig.camera->ScreenToWorldPoint({c.aim.x, c.aim.y, 0});
  EXPECT_NEAR(viaCamera.x, q.x, 1e-3);
  EXPECT_NEAR(viaCamera.y, q.y, 1e-3);
  Vector2 u = c.direction.Normalized();
  EXPECT_NEAR(drop.x, q.x + 50 * u.x, 1e-3);
  EXPECT_NEAR(drop.y, q.y + 50 * u.y, 1e-3);
  EXPECT_EQ(drop.z, 0);  // keeps its z
}

INSTANTIATE_TEST_SUITE_P(
    Drags, DragFiringTest,
    ::testing::Values(DragCase{"DownAndLeft", {300, 400}, true, {300, 400}, {200, 400}},
                      // 28 px from the press: the aim is clamped 75 px below it
                      DragCase{"ShortUpward", {520, 780}, true, {520, 725}, {-20, 75}},
                      DragCase{"BackWithinTenPixels", {505, 805}, false, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FiringTest, ADragAfterATapStartsAtTheMarkersOwnDepthAgain) {
  Select(0);
  Down({500, 800});
  Up({500, 800});
  ASSERT_LT(DropPosition().z, 0);  // the tap moved it towards the camera
  Select(1);
  Down({500, 800});
  Move({300, 400});
  Up({300, 400});
  EXPECT_EQ(DropPosition().z, 0);
}

TEST_F(FiringTest, DragDownAndLeftGoesToTheWorkedPoint) {
  // (300, 400) plus 50 x (0.447, 0.894)
  Select(1);
  Down({500, 800});
  Move({300, 400});
  Up({300, 400});
  EXPECT_NEAR(DropPosition().x, -2.5f + 22.36f, 0.01f);
  EXPECT_NEAR(DropPosition().y, 4.1667f + 44.72f, 0.01f);
}

TEST_F(FiringTest, ReleaseOverTheMenuBlocksThisAndTheNextRelease) {
  Select(1);
  Down({500, 800});
  Move({300, 400});
  EXPECT_TRUE(ArrowsShown());
  Move(kButton);
  Up(kButton);
  EXPECT_FALSE(ArrowsShown());
  EXPECT_EQ(Fired(), 0u);
  EXPECT_TRUE(rig.input->_mouseOverUI);

  Down({500, 800});
  Move({300, 400});
  Up({300, 400});  // _mouseOverUI was still set
  EXPECT_EQ(Fired(), 0u);
  EXPECT_FALSE(rig.input->_mouseOverUI);

  Down({500, 800});
  Move({300, 400});
  Up({300, 400});
  EXPECT_EQ(Fired(), 1u);
}

TEST_F(FiringTest, HoveringTheMenuWithoutAPressAlsoBlocksTheNextRelease) {
  Select(1);
  Move(kButton);
  Move({500, 800});
  Down({500, 800});
  Move({300, 400});
  Up({300, 400});
  EXPECT_EQ(Fired(), 0u);
  Down({500, 800});
  Move({300, 400});
  Up({300, 400});
  EXPECT_EQ(Fired(), 1u);
}

TEST_F(FiringTest, SelectingAndPressingInTheSameFrameFiresNothing) {
  rig.menu->OnWeaponSelected(0);
  Down({500, 800});
  EXPECT_EQ(Fired(), 0u);
  EXPECT_EQ(rig.cooldowns[0]->fillAmount(), 0);
  Up({500, 800});
  Down({500, 800});
  EXPECT_EQ(Fired(), 1u);
}

TEST_F(FiringTest, NoWeaponSelectedFiresNothing) {
  Down({500, 800});
  Up({500, 800});
  EXPECT_EQ(Fired(), 0u);
  EXPECT_EQ(rig.cooldowns[0]->fillAmount(), 0);
}

TEST_F(FiringTest, IsProcessingWhileThePointerHoversAnyUiElement) {
  Move(kButton);
  EXPECT_TRUE(rig.input->IsMouseOverUI());
  EXPECT_TRUE(rig.input->IsProcessing());
  Move({500, 800});
  EXPECT_FALSE(rig.input->IsProcessing());
  Move({90 + 120, 90});  // weapon button 1
  EXPECT_TRUE(rig.input->IsProcessing());
}

TEST_F(FiringTest, OnlyTheInputCanvasCountsAsTheInterface) {
  Canvas* other = CreateCanvas("Overlay", 5);
  other->SetReferenceResolution({1080, 1920});
  MakeImage("Panel", other->transform(), {0, 0}, {200, 200}, {540, 1500});
  Frame();
  Move({540, 1500});
  EXPECT_FALSE(rig.input->IsMouseOverUI());
  Move(kButton);
  EXPECT_TRUE(rig.input->IsMouseOverUI());
}

TEST_F(FiringTest, CreationTakesTheCameraAndSixtyFramesPerSecond) {
  EXPECT_EQ(rig.input->Camera(), rig.camera);
  EXPECT_EQ(Application::TargetFrameRate(), 60);
  EXPECT_EQ(CameraInstance::Instance(), rig.camera);
  EXPECT_EQ(ProjectileDropPosition::Instance(), rig.drop);
}

class Raycast3DTest : public test::PlayTest {};

TEST_F(Raycast3DTest, HitsTheNearestSelectableColliderAndIgnoresTriggers) {
  Bomb* bomb = test::TestBomb().Get<Bomb>();
  test::ShotRig rig = test::MakeShotRig(canvas, {bomb}, false);
  rig.cameraObject->transform()->SetRotation(Quaternion::Identity());
  rig.cameraObject->transform()->SetPosition({0, 0, -20});
  auto* trigger = SceneObject::Create("trigger");
  trigger->AddComponent<BoxCollider>()->SetSize({4, 4, 1});
  trigger->GetComponent<BoxCollider>()->SetIsTrigger(true);
  auto* wall = SceneObject::Create("wall");
  wall->transform()->SetPosition({0, 0, 5});
  wall->AddComponent<BoxCollider>()->SetSize({4, 4, 1});
  Move({540, 960});
  RaycastHit hit;
  ASSERT_TRUE(rig.input->Raycast3D(hit));
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-3);
  rig.input->_selectableLayers = LayerMask::Of({Layers::Ground});
  EXPECT_FALSE(rig.input->Raycast3D(hit));
}

}  // namespace
}  // namespace rubble
