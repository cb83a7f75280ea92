/*
 * Checks how cameras map between world points, screen pixels and rays, for orthographic and
 * perspective views. The round trip sends points through WorldToScreenPoint and back, then
 * compares the result with the ray through the same pixel. Fixed views with results worked out by
 * hand guard against two mappings that are wrong in matching ways. The fixtures set a 1280 by 720
 * screen first, as the pixel positions and the aspect depend on it.
 */
#include <gtest/gtest.h>

#include "platform/render.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"

namespace rubble::test {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

struct CameraCase {
  const char* name;
  bool orthographic;
  Vector3 position;
  Vector3 euler;
};

class CameraRoundTrip : public EngineTest, public ::testing::WithParamInterface<CameraCase> {
 protected:
  CameraRoundTrip() { Screen::SetSize(1280, 720); }
};

TEST_P(CameraRoundTrip, WorldToScreenAndBack) {
  const CameraCase& c = GetParam();
  SceneObject* o = SceneObject::Create("Camera");
  o->transform()->SetPosition(c.position);
  o->transform()->SetEulerAngles(c.euler);
  auto* cam = o->AddComponent<Camera>();
  // Both sizes are set for each case, though an orthographic view is sized by orthographicSize and
  // a perspective one by fieldOfView.
  cam->orthographic = c.orthographic;
  cam->orthographicSize = 12;
  cam->fieldOfView = 50;

  // Points in front of the camera, spread over the view.
  const Vector3 local[] = {{0, 0, 5}, {1.5f, -2, 9}, {-4, 3, 20}, {2, 2, 40}};
  for (const Vector3& l : local) {
    Vector3 world = o->transform()->TransformPoint(l);
    Vector3 screen = cam->WorldToScreenPoint(world);
    EXPECT_NEAR(screen.z, l.z, 1e-3f);  // distance in front of the camera
    // The tolerance grows with distance, since a small screen error spreads with depth: 0.01 at
    // depth 5 and 0.08 at depth 40.
    ExpectNear(cam->ScreenToWorldPoint(screen), world, 2e-3f * l.z);

    Ray ray = cam->ScreenPointToRay(screen);
    // The ray passes through the world point.
    Vector3 toPoint = world - ray.origin;
    // The part of toPoint along the ray; what is left after subtracting it is the point's distance
    // from the ray's line.
    Vector3 along = ray.direction * Vector3::Dot(toPoint, ray.direction);
    EXPECT_LT((toPoint - along).Magnitude(), 2e-3f * l.z);
    // The distance to the line would also be small for a ray pointing backwards, so the point must
    // lie ahead of the origin.
    EXPECT_GT(Vector3::Dot(toPoint, ray.direction), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    BothKinds, CameraRoundTrip,
    ::testing::Values(CameraCase{"SideView", true, {0, 10, -30}, {0, 0, 0}},
                      CameraCase{"TurnedOrtho", true, {5, 20, -8}, {30, 45, 0}},
                      CameraCase{"Perspective", false, {0, 15, -40}, {20, 0, 0}},
                      CameraCase{"TurnedPerspective", false, {-3, 2, 1}, {-10, 130, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

class CameraTest : public EngineTest {
 protected:
  CameraTest() { Screen::SetSize(1280, 720); }
};

TEST_F(CameraTest, ScreenCentreAndCornersOfASideView) {
  SceneObject* o = SceneObject::Create("Camera");
  o->transform()->SetPosition({0, 10, -30});
  auto* cam = o->AddComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 10;
  // y up: the bottom-left pixel corner is the bottom-left of the view.
  ExpectNear(cam->ScreenToWorldPoint({640, 360, 30}), {0, 10, 0}, 1e-4f);
  // Half the height is 10 and half the width 10 * 1280 / 720, about 17.8. With the camera at y 10
  // the view runs from y 0 to 20, and depth 30 from z -30 lands on z 0.
  ExpectNear(cam->ScreenToWorldPoint({0, 0, 30}), {-10 * 1280.0f / 720.0f, 0, 0}, 1e-3f);
  ExpectNear(cam->ScreenToWorldPoint({1280, 720, 30}), {10 * 1280.0f / 720.0f, 20, 0}, 1e-3f);
  Ray r = cam->ScreenPointToRay({0, 720, 0});
  // Orthographic rays are parallel, so even a corner pixel looks straight ahead.
  ExpectNear(r.direction, Vector3::Forward(), 1e-5f);
}

TEST_F(CameraTest, PerspectiveScreenEdgesFollowTheFieldOfView) {
  SceneObject* o = SceneObject::Create("Camera");
  auto* cam = o->AddComponent<Camera>();
  cam->fieldOfView = 90;
  // At distance 10 a 90 degree view spans 20 units of height.
  ExpectNear(cam->ScreenToWorldPoint({640, 720, 10}), {0, 10, 10}, 1e-3f);
  // At depth 10 the lower edge is at y -10, so this point falls on pixel row 0, in the middle
  // column.
  Vector3 s = cam->WorldToScreenPoint({0, -10, 10});
  EXPECT_NEAR(s.y, 0, 1e-2f);
  EXPECT_NEAR(s.x, 640, 1e-2f);
}

TEST_F(CameraTest, MainIsTheFirstTaggedCameraOrElseTheFirst) {
  EXPECT_EQ(Camera::main(), nullptr);
  auto* a = SceneObject::Create("A")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), a);
  SceneObject* bo = SceneObject::Create("B");
  bo->SetTag("MainCamera");
  auto* b = bo->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), b);
  // A disabled camera no longer counts, even with the tag, so the choice falls back to A.
  b->SetEnabled(false);
  EXPECT_EQ(Camera::main(), a);
}

TEST_F(CameraTest, AspectFollowsTheScreenUnlessSet) {
  auto* cam = SceneObject::Create("A")->AddComponent<Camera>();
  EXPECT_FLOAT_EQ(cam->aspect(), 1280.0f / 720.0f);
  Screen::SetSize(600, 800);
  EXPECT_FLOAT_EQ(cam->aspect(), 0.75f);
  cam->SetAspect(2);
  EXPECT_FLOAT_EQ(cam->aspect(), 2);
}

}  // namespace
}  // namespace rubble::test
