#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "city/building_block.h"
#include "content/scenes/main_scene_play.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "weapons/bombs/bomb.h"

namespace rubble {
namespace {

// Taps a bomb onto storey blocks across the view.
class TapTest : public test::MainScenePlay, public ::testing::WithParamInterface<int> {
 protected:
  // A screen point over a storey block still standing, clear of the top
  // buttons and the weapon bar: the middle of the block, the k-th of six
  // spread across the view from the left.
  Vector2 TapPoint(Camera* cam, int k) {
    std::vector<Vector2> points;
    for (BuildingBlock* b : SceneGraph::Current().FindObjectsOfType<BuildingBlock>()) {
      Vector3 v =
          cam->WorldToViewportPoint(b->sceneObject()->GetComponent<Collider>()->bounds().center);
      if (v.x < 0.1f || v.x > 0.9f || v.y < 0.25f || v.y > 0.8f || v.z <= 0) continue;
      points.push_back({v.x * 1280, v.y * 720});
    }
    std::sort(points.begin(), points.end(),
              [](const Vector2& a, const Vector2& b) { return a.x < b.x; });
    if (points.empty()) return {-1, -1};
    return points[static_cast<size_t>(k) * (points.size() - 1) / 5];
  }
};

TEST_P(TapTest, ABombLandsOnTheFirstSurfaceUnderTheTap) {
  // Six taps across the view, each on a freshly built city of its own layout.
  for (int k = 0; k < 6; ++k) {
    Random::ForceSeed(static_cast<uint32_t>(100 * GetParam() + k + 1));
    if (k == 0) {
      Load(GetParam());
    } else {
      ASSERT_TRUE(SceneManager::LoadSceneNow(kMainScene));
      Frames(3);
    }
    ASSERT_TRUE(Select("Bomb"));
    Camera* cam = Camera::main();
    Vector2 p = TapPoint(cam, k);
    ASSERT_GE(p.x, 0) << "no block in view for tap " << k;
    SCOPED_TRACE(testing::Message() << "tap " << k << " at " << p.x << ", " << p.y);
    Ray ray = cam->ScreenPointToRay({p.x, p.y, 0});
    RaycastHit surface;
    LayerMask seen =
        LayerMask::Of({Layers::Default, Layers::Piece, Layers::Block, Layers::Ground, Layers::Car});
    ASSERT_TRUE(Physics::Raycast(ray.origin, ray.direction, surface, 1000, seen,
                                 QueryTriggerInteraction::Ignore));
    std::vector<Bomb*> before = test::LiveBombs();
    Tap(p);
    Bomb* shot = nullptr;
    for (Bomb* b : test::LiveBombs())
      if (std::find(before.begin(), before.end(), b) == before.end()) shot = b;
    ASSERT_NE(shot, nullptr);
    Ref<SceneObject> flying = shot->sceneObject();
    for (int f = 0; f < 300 && flying->activeInHierarchy(); ++f) Frames(1);
    ASSERT_FALSE(flying->activeInHierarchy()) << "the bomb never landed";
    // Where it burst: its centre, a bomb's radius from the surface under the
    // tap. A bomb has a size: where the eye's line passes that close to an
    // edge in front, the first surface it meets on that line counts too.
    const float radius = 0.45f;
    Vector3 burst = flying->transform()->position();
    float off = Vector3::Distance(burst, surface.point);
    RaycastHit grazed;
    if (Physics::SphereCast(ray.origin, radius + 0.1f, ray.direction, grazed, 1000, seen,
                            QueryTriggerInteraction::Ignore))
      off = std::min(off, Vector3::Distance(burst, grazed.point));
    EXPECT_LT(off, 1 + radius) << "surface " << surface.point.x << " " << surface.point.y << " "
                               << surface.point.z << " on "
                               << surface.collider->sceneObject()->name() << "; burst at "
                               << burst.x << " " << burst.y << " " << burst.z;
  }
}

INSTANTIATE_TEST_SUITE_P(Cities, TapTest, ::testing::Values(0, 3, 6, 9, 12));

}  // namespace
}  // namespace rubble
