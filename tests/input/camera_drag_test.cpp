#include <gtest/gtest.h>

#include <ostream>

#include "input/camera_drag.h"
#include "input/input_process.h"
#include "input/selectable_weapon.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "support/city_fixture.h"
#include "support/play_fixture.h"

namespace rubble {
namespace {

// A panel that counts how often the interface's hit test asks it.
class CountedPanel final : public Image {
 public:
  mutable int asked = 0;
  bool Raycast(Vector2 point) const override {
    ++asked;
    return Image::Raycast(point);
  }
};

// A camera 20 units above a ground slab, looking straight down (screen right
// is world +x, screen up is world +z), inside a 20 x 20 bounds box around the
// origin. One UI panel covers the bottom-left 200 x 200 pixels.
class CameraDragTest : public test::PlayTest {
 protected:
  CameraDragTest() {
    SceneGraph::CreationScope scope;
    ground = test::MakeGround();
    auto* boundsObject = SceneObject::Create("CameraBounds");
    bounds = boundsObject->AddComponent<BoxCollider>();
    bounds->SetSize({20, 10, 20});
    bounds->SetIsTrigger(true);
    cam = SceneObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 20, 0});
    cam->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
    cam->AddComponent<Camera>();
    input = cam->AddComponent<InputProcess>();
    input->_canvas = canvas;
    drag = cam->AddComponent<CameraDrag>();
    drag->_cameraBounds = bounds;
    MakeImage("Panel", canvas->transform(), {0, 0}, {200, 200}, {100, 100});
  }
  Vector3 Position() const { return cam->transform()->position(); }
  // The ground point under a screen point.
  Vector3 Ground(Vector2 screen) const {
    Ray ray = cam->GetComponent<Camera>()->ScreenPointToRay({screen.x, screen.y, 0});
    RaycastHit hit;
    EXPECT_TRUE(
        Physics::Raycast(ray.origin, ray.direction, hit, 1000, LayerMask::Of({Layers::Ground})));
    return hit.point;
  }

  SceneObject* cam = nullptr;
  SceneObject* ground = nullptr;
  InputProcess* input = nullptr;
  CameraDrag* drag = nullptr;
  BoxCollider* bounds = nullptr;
  const Vector2 kCentre{540, 960};
  const Vector2 kPanel{100, 100};
};

TEST_F(CameraDragTest, TheTouchedGroundPointFollowsTheFinger) {
  Down(kCentre);
  Vector3 touched = Ground(kCentre);
  Move({640, 1010});
  EXPECT_LT(Position().x, 0);  // finger to the right, camera to the left
  EXPECT_LT(Position().z, 0);
  EXPECT_NEAR(Position().y, 20, 1e-4);
  Vector3 under = Ground({640, 1010});
  EXPECT_NEAR(under.x, touched.x, 1e-3);
  EXPECT_NEAR(under.z, touched.z, 1e-3);
  Move({740, 1060});
  under = Ground({740, 1060});
  EXPECT_NEAR(under.x, touched.x, 1e-3);
  EXPECT_NEAR(under.z, touched.z, 1e-3);
}

TEST_F(CameraDragTest, HalfAPixelIsInTheDeadZoneAndPointSixIsNot) {
  Down(kCentre);
  Move({540.5f, 960});
  EXPECT_EQ(Position(), Vector3(0, 20, 0));
  Move({540.6f, 960});
  EXPECT_LT(Position().x, 0);
}

TEST_F(CameraDragTest, ReturningIntoTheDeadZoneMovesNothing) {
  Down(kCentre);
  Move({600, 960});
  Vector3 moved = Position();
  Move({540.3f, 960});
  EXPECT_EQ(Position(), moved);
}

TEST_F(CameraDragTest, AMoveOverTheEdgeIsDroppedWholeAndTheOriginJumps) {
  cam->transform()->SetPosition({9, 20, 0});  // B.max.x - 1
  Frame();
  Down(kCentre);
  // 250 px to the left asks for about +3 in x; 100 px down asks for +z.
  Move({290, 860});
  EXPECT_EQ(Position().x, 9);
  EXPECT_GT(Position().z, 0.5f);
  // The origin jumped to the new hit point on x: moving the finger back right
  // takes the camera back left at once.
  Move({330, 860});
  EXPECT_LT(Position().x, 9);
}

TEST_F(CameraDragTest, OutsideOnTheMinusXSideMovesBackInButNoFurtherOut) {
  cam->transform()->SetPosition({-12, 20, 0});
  Frame();
  Down(kCentre);
  Move({440, 960});  // finger left: +x, towards the inside
  float in = Position().x;
  EXPECT_GT(in, -12);
  Move({640, 960});  // finger right: -x, further out
  EXPECT_EQ(Position().x, in);
}

struct BoundsCase {
  const char* name;
  Vector3 camera;
  Vector3 move;
  Vector3 expected;
};
void PrintTo(const BoundsCase& c, std::ostream* os) {
  *os << c.name;
}

class RestrictTest : public CameraDragTest, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(RestrictTest, EachAxisIsTakenWholeOrDropped) {
  const BoundsCase& c = GetParam();
  cam->transform()->SetPosition(c.camera);
  Frame();
  EXPECT_EQ(drag->RestrictMovementToBounds(c.move), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, RestrictTest,
    ::testing::Values(BoundsCase{"PastMaxXDroppedZKept", {9, 20, 0}, {3, 0, 2}, {0, 0, 2}},
                      BoundsCase{"OntoMaxXKept", {9, 20, 0}, {1, 0, 0}, {1, 0, 0}},
                      BoundsCase{"OutsideMinXInwardKept", {-12, 20, 0}, {2, 0, 0}, {2, 0, 0}},
                      BoundsCase{"OutsideMinXOutwardDropped", {-12, 20, 0}, {-1, 0, 0}, {0, 0, 0}},
                      BoundsCase{"PastMaxZDroppedYKept", {0, 20, 9}, {0, 5, 3}, {0, 5, 0}},
                      BoundsCase{"PastMinZDropped", {0, 20, -9.5f}, {0, 0, -1}, {0, 0, 0}},
                      BoundsCase{"InsideKept", {0, 20, 0}, {-4, -1, 4}, {-4, -1, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraDragTest, APressOnTheInterfaceStartsNoDrag) {
  Down(kPanel);
  EXPECT_FALSE(drag->_dragging);
  Move({400, 700});
  EXPECT_EQ(Position(), Vector3(0, 20, 0));
  Up({400, 700});
}

TEST_F(CameraDragTest, AReleaseOverTheInterfaceStillEndsTheDrag) {
  Down(kCentre);
  EXPECT_TRUE(drag->_dragging);
  Move(kPanel);
  EXPECT_EQ(Position(), Vector3(0, 20, 0));  // busy: frozen
  Up(kPanel);
  EXPECT_FALSE(drag->_dragging);
}

TEST_F(CameraDragTest, ABusyPointerFreezesTheDragWithoutEndingIt) {
  Down(kCentre);
  Vector3 touched = Ground(kCentre);
  Move(kPanel);
  EXPECT_EQ(Position(), Vector3(0, 20, 0));
  EXPECT_TRUE(drag->_dragging);
  Move({640, 960});  // off the panel again, still held
  Vector3 under = Ground({640, 960});
  EXPECT_NEAR(under.x, touched.x, 1e-3);
}

// A weapon as the input handler sees it; copies are never made here (no pool).
class StubWeapon final : public Behaviour, public SelectableWeapon {
 public:
  bool release = false;
  Recyclable* PoolTemplate() override { return nullptr; }
  bool GetReleaseToFire() const override { return release; }
  float GetFireCoolDownTime() const override { return 0; }
  void FireWeapon(InputProcess*) override {}
};

TEST_F(CameraDragTest, AnAimDragKeepsTheCameraStillATapWeaponsDragPans) {
  auto* aimed = SceneObject::Create("Meteor")->AddComponent<StubWeapon>();
  auto* tapped = SceneObject::Create("Bomb")->AddComponent<StubWeapon>();
  aimed->release = true;
  input->SetProjectile(aimed, 0);
  Frame();
  Down(kCentre);
  EXPECT_TRUE(input->IsProcessing());
  Move({740, 1060});
  Move({840, 1160});
  EXPECT_EQ(Position(), Vector3(0, 20, 0));  // the drag aimed; the camera kept still
  Up({840, 1160});
  EXPECT_FALSE(input->IsProcessing());
  // The same drag with a weapon that fires on the press pans as ever.
  input->SetProjectile(tapped, 1);
  Frame();
  Down(kCentre);
  Move({740, 1060});
  Up({740, 1060});
  EXPECT_LT(Position().x, -1);
}

TEST_F(CameraDragTest, NoGroundUnderTheFingerHoldsTheCameraStill) {
  ground->SetLayer(Layers::Default);  // the big slab no longer counts as ground
  test::MakeGround(5)->transform()->SetPosition({0, -0.4f, 0});  // a small one just above it
  Frame();
  Down(kCentre);
  Move({600, 960});
  Vector3 moved = Position();
  EXPECT_LT(moved.x, 0);
  Move({1070, 960});  // past the small slab's edge: nothing to hold on to
  Move({1075, 960});
  Move({1078, 960});
  EXPECT_EQ(Position(), moved);
}

TEST_F(CameraDragTest, ThePointerIsHitTestedOncePerFrameForEveryReader) {
  // The event system, the input handler's press and hold steps and the drag all ask.
  SceneObject* o = CreateUiObject("Counted", canvas->transform());
  o->GetComponent<RectTransform>()->Place({0, 0}, {100, 100}, {500, 500});
  auto* counted = o->AddComponent<CountedPanel>();
  Frame();
  for (Vector2 p : {Vector2{500, 500}, Vector2{900, 900}}) {
    counted->asked = 0;
    Down(p);
    EXPECT_EQ(counted->asked, 1);
    Move(p + Vector2{30, 0});
    EXPECT_EQ(counted->asked, 2);
    Up(p + Vector2{30, 0});
    EXPECT_EQ(counted->asked, 3);
  }
  EXPECT_FALSE(input->IsMouseOverUI());  // the last point is off the panels
}

TEST_F(CameraDragTest, ADisabledDragMovesNothing) {
  drag->SetEnabled(false);
  Down(kCentre);
  Move({700, 960});
  EXPECT_EQ(Position(), Vector3(0, 20, 0));
}

}  // namespace
}  // namespace rubble

namespace rubble {
namespace {

// The side view: an orthographic camera looking along +z at an upright drag
// surface. The view pans along x with the finger and keeps its height.
TEST_F(CameraDragTest, ASideViewPansAlongTheStreetAndKeepsItsHeight) {
  auto* surface = SceneObject::Create("DragSurface");
  surface->SetLayer(Layers::Ground);
  surface->transform()->SetPosition({0, 20, 300});
  surface->AddComponent<BoxCollider>()->SetSize({4000, 600, 1});
  cam->transform()->SetRotation(Quaternion::Identity());
  cam->GetComponent<Camera>()->orthographic = true;
  cam->GetComponent<Camera>()->orthographicSize = 10;
  bounds->SetSize({200, 200, 200});
  Down(kCentre);
  Move({740, 1160});  // right and up
  EXPECT_LT(Position().x, -1);
  EXPECT_NEAR(Position().y, 20, 1e-4);
}

}  // namespace
}  // namespace rubble
