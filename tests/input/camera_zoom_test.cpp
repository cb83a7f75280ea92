/*
 * Checks zooming by wheel and by two fingers, for a side view that changes orthographicSize and a
 * perspective view that changes fieldOfView. The zoom factor is relative to the view the scene
 * starts with: 1 is that view, smaller is closer, and it stays between 0.4 and 1.25. Each test
 * calls Build first, since the camera's kind differs between tests, and then queues input that
 * takes effect in the next Frame. Along with the factor the tests check where the camera ends up.
 */
#include <gtest/gtest.h>

#include "input/camera_drag.h"
#include "input/camera_zoom.h"
#include "input/input_process.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "support/city_fixture.h"
#include "support/play_fixture.h"

namespace rubble {
namespace {

// A side view: an orthographic camera of half-height 10 whose bottom edge is
// at y = 0, over a ground slab, inside a wide bounds box; or the same rig
// with a perspective camera looking down. A UI panel covers the bottom-left.
class CameraZoomTest : public test::PlayTest {
 protected:
  void Build(bool orthographic) {
    SceneGraph::CreationScope scope;
    test::MakeGround();
    auto* boundsObject = SceneObject::Create("CameraBounds");
    auto* bounds = boundsObject->AddComponent<BoxCollider>();
    bounds->SetSize({40, 40, 40});
    bounds->SetIsTrigger(true);
    cam = SceneObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    camera = cam->AddComponent<Camera>();
    camera->orthographic = orthographic;
    camera->orthographicSize = 10;
    camera->fieldOfView = 50;
    if (orthographic) {
      // With a half-height of 10 this puts the visible range at y = 0 to 20, the numbers that the
      // edge checks below rely on.
      cam->transform()->SetPosition({0, 10, -20});
    } else {
      cam->transform()->SetPosition({0, 20, 0});
      cam->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
    }
    input = cam->AddComponent<InputProcess>();
    input->_canvas = canvas;
    auto* drag = cam->AddComponent<CameraDrag>();
    // The box is handed to the drag alone. The zoom is given no bounds by this rig, though its
    // panning is expected to stay inside them.
    drag->_cameraBounds = bounds;
    zoom = cam->AddComponent<CameraZoom>();
    MakeImage("Panel", canvas->transform(), {0, 0}, {200, 200}, {100, 100});
  }
  // The move is queued before the scroll so that the pointer is already at its place when the
  // wheel turns. That place decides whether the interface takes the wheel and which point the zoom
  // is centred on.
  void Wheel(float notches, Vector2 at = {540, 960}) {
    pointer->Queue(test::PointerFeeder::Kind::Move, at);
    pointer->Queue([notches] { Input::Scroll(notches); });
    Frame();
  }
  // A second call with the same two ids stands for the same fingers at new places, so a gesture is
  // a row of calls with no release between them.
  void Fingers(Vector2 a, Vector2 b) {
    pointer->Queue([a, b] {
      Input::TouchDown(1, a);
      Input::TouchDown(2, b);
    });
    Frame();
  }
  ~CameraZoomTest() override { Input::Reset(); }

  SceneObject* cam = nullptr;
  Camera* camera = nullptr;
  InputProcess* input = nullptr;
  CameraZoom* zoom = nullptr;
};

struct WheelCase {
  const char* name;
  bool orthographic;
  float notches;  // turned one at a time
  float zoom;     // expected afterwards
};

class WheelTest : public CameraZoomTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(WheelTest, TheWheelZoomsWithinTheBounds) {
  const WheelCase& c = GetParam();
  Build(c.orthographic);
  // One notch changes the factor by 1.15. Going in, 0.4 is reached at the seventh notch, and going
  // out, 1.25 at the second, so 20 notches press well against either limit.
  for (int i = 0; i < static_cast<int>(std::fabs(c.notches)); ++i) Wheel(c.notches > 0 ? 1 : -1);
  EXPECT_NEAR(zoom->zoom(), c.zoom, 1e-3);
  if (c.orthographic) {
    EXPECT_NEAR(camera->orthographicSize, 10 * c.zoom, 1e-3);
    // Never below the framed bottom (the street's place); zoomed in, never
    // above the framed top either; zoomed out, the extra view is sky.
    float bottom = cam->transform()->position().y - camera->orthographicSize;
    // At 0.4 the view is 8 units high and must fit within 0 to 20. At 1.25 it is 25 high, so the
    // bottom stays at 0 and the top rises to 25.
    float top = cam->transform()->position().y + camera->orthographicSize;
    EXPECT_GE(bottom, -1e-3);
    if (c.zoom <= 1)
      EXPECT_LE(top, 20 + 1e-3);
    else
      EXPECT_NEAR(bottom, 0, 1e-3);
  } else {
    EXPECT_NEAR(camera->fieldOfView, 50 * c.zoom, 1e-3);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, WheelTest,
                         ::testing::Values(WheelCase{"SideViewOneNotchIn", true, 1, 1 / 1.15f},
                                           WheelCase{"SideViewStopsAtTheClosest", true, 20, 0.4f},
                                           WheelCase{"SideViewStopsAtTheFarthest", true, -20,
                                                     1.25f},
                                           WheelCase{"ThreeDOneNotchOut", false, -1, 1.15f},
                                           WheelCase{"ThreeDStopsAtTheClosest", false, 20, 0.4f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraZoomTest, ASideViewZoomsAboutThePointer) {
  Build(true);
  // A point right of and above the middle, so both axes have to shift. Two notches give a view
  // from about y = 3.05 to 18.17, which lies inside the framed 0 to 20, so no edge limit disturbs
  // the result.
  Vector2 at{800, 1200};
  Vector3 before = camera->ScreenToWorldPoint({at.x, at.y, 0});
  Wheel(2, at);
  Vector3 after = camera->ScreenToWorldPoint({at.x, at.y, 0});
  EXPECT_NEAR(after.x, before.x, 1e-3);
  EXPECT_NEAR(after.y, before.y, 1e-3);
}

TEST_F(CameraZoomTest, ASideViewWithAStreetKeepsItsRowOnScreen) {
  Build(true);
  zoom->_streetHeight = 4;  // 20 % up the framed view
  // Called by hand so that the street height set just above is taken in before the wheel turns.
  zoom->Awake();
  Wheel(3, {800, 1500});
  Vector3 p = cam->transform()->position();
  // The street's height above the bottom edge as a share of the view. After three notches the
  // half-height is about 6.58, so the bottom has to be near 1.37 to keep the share at 0.2,
  // although the pointer is far higher up.
  float row = (4 - (p.y - camera->orthographicSize)) / (2 * camera->orthographicSize);
  EXPECT_NEAR(row, 0.2f, 1e-4);
  EXPECT_LT(camera->orthographicSize, 10);
}

TEST_F(CameraZoomTest, TheWheelOverTheInterfaceLeavesTheZoom) {
  Build(true);
  // This point lies on the panel, which covers 0 to 200 pixels on both axes.
  Wheel(3, {100, 100});
  EXPECT_EQ(zoom->zoom(), 1);
}

TEST_F(CameraZoomTest, SpreadingTwoFingersZoomsInAndMovingThemPansWithinBounds) {
  Build(true);
  Fingers({440, 960}, {640, 960});
  // The distance goes from 200 to 400 pixels, so the factor becomes 200 / 400 = 0.5.
  Fingers({340, 960}, {740, 960});  // twice as far apart
  EXPECT_NEAR(zoom->zoom(), 0.5f, 1e-3);
  float x = cam->transform()->position().x;
  // The distance stays at 400, so this is a pure pan.
  Fingers({240, 960}, {640, 960});  // the middle moves left by 100 px
  EXPECT_GT(cam->transform()->position().x, x) << "the world follows the fingers";
  // The gap first drops from 400 to 20 pixels, which asks for far more than 1.25, and then grows
  // to 1180, which asks for less than 0.4. The middle wanders too, so zoom and position are both
  // pushed at their limits.
  for (int i = 0; i < 30; ++i) Fingers({440, 960}, {460 + 40.0f * i, 960});
  EXPECT_GE(zoom->zoom(), 0.4f);
  EXPECT_LE(zoom->zoom(), 1.25f);
  // The box reaches 20 units to each side of the origin, and the extra half unit is tolerance.
  EXPECT_LE(std::fabs(cam->transform()->position().x), 20.5f) << "inside the bounds box";
}

TEST_F(CameraZoomTest, TheOneFingerDragWaitsOutTwoFingers) {
  Build(true);
  Vector3 at = cam->transform()->position();
  pointer->Queue([] {
    Input::TouchDown(1, {500, 900});
    Input::TouchDown(2, {600, 900});
  });
  // The press comes after both touches in the same frame, so the drag meets it with two fingers
  // already down.
  pointer->Queue(test::PointerFeeder::Kind::Down, {500, 900});
  Frame();
  // A move of 200 pixels would pan the view clearly if the one-finger drag were active.
  pointer->Queue(test::PointerFeeder::Kind::Move, {700, 900});
  Frame();
  EXPECT_EQ(cam->transform()->position().x, at.x);
  // Confirms that the two touches still counted at the end, so the camera kept still while they
  // were held.
  EXPECT_GT(Input::gestureTouches(), 1);
}

}  // namespace
}  // namespace rubble
