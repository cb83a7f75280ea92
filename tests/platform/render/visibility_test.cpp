/*
 * Checks which renderers count as seen, which callbacks follow from that, and that world bounds
 * keep up with moves and mesh edits. The fixture puts a camera at z -10 and a unit box at the
 * origin, with a behaviour on the box that logs its calls. Most tests change something, run a
 * frame with Step and then read isVisible() or the log, since visibility is judged during the
 * frame and not at the moment of the change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"
#include "test_meshes.h"

namespace rubble::test {
namespace {

class VisibilityLog final : public Behaviour {
 public:
  std::vector<std::string> calls;
  void OnBecameVisible() override { calls.push_back("visible"); }
  void OnBecameInvisible() override { calls.push_back("invisible"); }
};

class VisibilityTest : public EngineTest {
 protected:
  VisibilityTest() {
    Screen::SetSize(800, 600);
    engine->AddSystem<VisibilitySystem>();
    engine->AddSystem<RenderSystem>();  // the null renderer: headless
    SceneObject* cam = SceneObject::Create("Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    camera = cam->AddComponent<Camera>();
    box = AddMeshObject("Box", MakeBox({1, 1, 1}, {}), nullptr, {0, 0, 0});
    log = box->sceneObject()->AddComponent<VisibilityLog>();
  }
  Camera* camera;
  MeshRenderer* box;
  VisibilityLog* log;
};

TEST_F(VisibilityTest, BoxLeavingTheViewGetsBecameInvisibleOnce) {
  Step();
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(log->calls, (std::vector<std::string>{"visible"}));

  box->transform()->SetPosition({200, 0, 0});
  // Three frames out of view, yet one call: the callback marks the change, not the state.
  Step(3);
  EXPECT_FALSE(box->isVisible());
  EXPECT_EQ(log->calls, (std::vector<std::string>{"visible", "invisible"}));

  box->transform()->SetPosition({0, 0, 0});
  Step();
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(log->calls.back(), "visible");
}

TEST_F(VisibilityTest, BoxesBehindNearOrBeyondFarAreNotSeen) {
  struct Case {
    Vector3 position;
    bool visible;
  };
  // Half the view's height at 10 units is 10 * tan(30) = 5.77, and half its width 5.77 * 4/3 =
  // 7.7. The box reaches 0.5 each way, so at y 7 it starts at 6.5, outside, and at y 5.5 it starts
  // at 5, inside. The far plane lies at z 990: the box at 985 ends at 985.5, the one at 992 starts
  // at 991.5.
  const Case cases[] = {
      {{0, 0, -11}, false},  // behind the camera
      {{0, 0, 985}, true},   // just inside the far plane (camera at z -10, far 1000)
      {{0, 0, 992}, false},  // beyond the far plane
      {{0, 7, 0}, false},    // above the 60 degree view at 10 units
      {{0, 5.5f, 0}, true},  // its lower half pokes into the view
      {{-9, 0, 0}, false},   // left of the view (aspect 4:3)
  };
  for (const Case& c : cases) {
    box->transform()->SetPosition(c.position);
    Step();
    EXPECT_EQ(box->isVisible(), c.visible)
        << c.position.x << " " << c.position.y << " " << c.position.z;
  }
}

TEST_F(VisibilityTest, CullingMaskHidesLayersAndAnyCameraCounts) {
  box->sceneObject()->SetLayer(9);
  // The box stands in plain view here, and just the mask keeps the camera from counting it. No
  // call is made, since it was not visible before.
  camera->cullingMask = LayerMask::All().Without(9);
  Step();
  EXPECT_FALSE(box->isVisible());
  EXPECT_TRUE(log->calls.empty());

  // A second, orthographic camera that does draw layer 9 sees it.
  SceneObject* side = SceneObject::Create("Side");
  side->transform()->SetPosition({0, 50, 0});
  side->transform()->SetRotation(Quaternion::Euler({90, 0, 0}));  // looking down
  auto* top = side->AddComponent<Camera>();
  top->orthographic = true;
  top->orthographicSize = 3;
  Step();
  EXPECT_TRUE(box->isVisible());
  // Bit 1 stands for the second camera; bit 0, the masked one, stays clear.
  EXPECT_EQ(box->cameraMask(), 2u);
}

TEST_F(VisibilityTest, DisabledRendererIsInvisibleWithoutACallAndComesBack) {
  Step();
  ASSERT_TRUE(box->isVisible());
  // Disabling drops the visible state silently, so the log later shows two visible entries in a
  // row with no invisible between them.
  box->SetEnabled(false);
  Step();
  EXPECT_FALSE(box->isVisible());
  EXPECT_EQ(log->calls, (std::vector<std::string>{"visible"}));
  box->SetEnabled(true);
  Step();
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(log->calls, (std::vector<std::string>{"visible", "visible"}));
}

TEST_F(VisibilityTest, NoCameraMeansNothingIsVisible) {
  Step();
  ASSERT_TRUE(box->isVisible());
  // Unlike a disabled renderer, one that loses its last camera does get the invisible call.
  camera->sceneObject()->SetActive(false);
  Step();
  EXPECT_FALSE(box->isVisible());
  EXPECT_EQ(log->calls.back(), "invisible");
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(VisibilityTest, DestroyingAnObjectInTheCallbackIsSafe) {
  class SelfDestroy final : public Behaviour {
   public:
    void OnBecameInvisible() override { sceneObject()->Destroy(); }
  };
  SceneObject* piece = SceneObject::Create("Piece");
  piece->AddComponent<MeshFilter>()->sharedMesh = MakeBox({1, 1, 1}, {});
  piece->AddComponent<MeshRenderer>();
  piece->AddComponent<SelfDestroy>();
  Ref<SceneObject> ref(piece);
  Step();
  piece->transform()->SetPosition({0, -500, 0});
  // The callback asks for the destruction of its own object in the middle of a frame; the object
  // must be gone once these frames are over.
  Step(2);
  EXPECT_FALSE(ref);
}

TEST_F(VisibilityTest, WorldBoundsFollowEveryMoveAndMeshChange) {
  // The bounds are kept between frames: each change must still reach them.
  SceneObject* holder = SceneObject::Create("Holder");
  box->transform()->SetParent(holder->transform(), false);
  auto expect = [&](Vector3 center, Vector3 size, const char* what) {
    // Asked mostly without a Step in between, so bounds() itself must notice what changed.
    Bounds b = box->bounds();
    EXPECT_EQ(b.center, center) << what;
    EXPECT_EQ(b.Size(), size) << what;
  };
  expect({0, 0, 0}, {1, 1, 1}, "as built");
  box->transform()->SetPosition({2, 0, 0});
  expect({2, 0, 0}, {1, 1, 1}, "moved");
  holder->transform()->SetPosition({0, 3, 0});
  expect({2, 3, 0}, {1, 1, 1}, "parent moved");
  holder->transform()->SetLocalScale({2, 2, 2});
  expect({4, 3, 0}, {2, 2, 2}, "parent scaled");
  box->filter()->SetMesh(MakeBox({1, 4, 1}, {}));
  expect({4, 3, 0}, {2, 8, 2}, "another mesh");
  box->filter()->sharedMesh->positions.push_back({0, 4, 0});
  box->filter()->sharedMesh->RecalculateBounds();
  // The mesh now spans y -2 to 4: centre 1, height 6. Doubled by the scale and added to the
  // holder's y of 3, this gives centre 5 and height 12.
  expect({4, 5, 0}, {2, 12, 2}, "the mesh edited");
  Step();
  EXPECT_TRUE(box->isVisible());
  holder->transform()->SetPosition({0, 300, 0});
  Step();
  EXPECT_FALSE(box->isVisible());
}

TEST_F(VisibilityTest, ManyRenderersAreJudgedAlikeOnTheWorkerThreads) {
  // Enough renderers for the pass to share them out: every other one in view.
  auto mesh = MakeBox({1, 1, 1}, {});
  std::vector<MeshRenderer*> boxes;
  for (int i = 0; i < 1000; ++i)
    boxes.push_back(AddMeshObject("Box", mesh, nullptr, {i % 2 ? 0.0f : 500.0f, 0, 0}));
  Step();
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(boxes[i]->isVisible(), i % 2 == 1) << i;
  // Going from halves to thirds covers each kind of change: box 0 stays out, 1 stays in, 2 comes
  // in and 3 goes out.
  for (int i = 0; i < 1000; ++i) boxes[i]->transform()->SetPosition({i % 3 ? 0.0f : 500.0f, 0, 0});
  Step();
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(boxes[i]->isVisible(), i % 3 != 0) << i;
  // Nothing moves now, so every renderer's bounds stand as they are and the
  // workers judge them; the eye turns to the other group.
  camera->transform()->SetPosition({500, 0, -10});
  Step();
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(boxes[i]->isVisible(), i % 3 == 0) << i;
}

TEST_F(VisibilityTest, LinesAndTrailsHaveBoundsToo) {
  SceneObject* o = SceneObject::Create("Bolt");
  auto* line = o->AddComponent<LineRenderer>();
  line->SetPositionCount(2);
  // Both ends lie far to the right of the view. Moving one of them to the origin stretches the
  // bounds into it, though the other end stays outside.
  line->SetPosition(0, {100, 0, 0});
  line->SetPosition(1, {101, 0, 0});
  Step();
  EXPECT_FALSE(line->isVisible());
  line->SetPosition(1, {0, 0, 0});  // now reaches into the view
  Step();
  EXPECT_TRUE(line->isVisible());
}

}  // namespace
}  // namespace rubble::test
