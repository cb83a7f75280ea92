/*
 * Checks the points, ages and bounds of trails that follow a moving object, and of lines with set
 * points. A trail records during engine steps, so tests move the object first and then call Step.
 * Its last position is a head that follows the object, which is why counts are one above the
 * recorded points.
 */
#include <gtest/gtest.h>

#include "platform/render.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"

namespace rubble::test {
namespace {

class TrailTest : public EngineTest {
 protected:
  TrailTest() {
    engine->AddSystem<VisibilitySystem>();
    object = SceneObject::Create("Missile");
    trail = object->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.5f;
  }
  SceneObject* object;
  TrailRenderer* trail;
};

TEST_F(TrailTest, RecordsPointsAsTheObjectMovesAndDropsOldOnes) {
  for (int i = 0; i < 10; ++i) {
    object->transform()->SetPosition({static_cast<float>(i), 0, 0});
    Step(1, 0.1f);
  }
  // Points live 0.5 s: at 0.1 s a frame, the last five or six remain, plus the head.
  int n = trail->positionCount();
  EXPECT_GE(n, 6);
  EXPECT_LE(n, 7);
  EXPECT_EQ(trail->GetPosition(n - 1), (Vector3{9, 0, 0}));
  // The loop leaves out the head, which is not a recorded point.
  for (int i = 0; i + 1 < n; ++i) EXPECT_LE(trail->GetAge(i), 0.5f + 1e-4f);
  // Points are ordered from oldest to newest.
  EXPECT_GT(trail->GetAge(0), trail->GetAge(n - 2));
}

TEST_F(TrailTest, SmallMovesAddNoPointsAndClearDropsAll) {
  Step(1, 0.02f);
  ASSERT_EQ(trail->positionCount(), 2);  // one point and the head
  // A move of 0.2 is below minVertexDistance, 0.5, so no point is added.
  object->transform()->SetPosition({0.2f, 0, 0});
  Step(1, 0.02f);
  EXPECT_EQ(trail->positionCount(), 2);
  trail->Clear();
  // Clear drops the recorded points, but the head remains.
  EXPECT_EQ(trail->positionCount(), 1);
  trail->emitting = false;
  object->transform()->SetPosition({5, 0, 0});
  Step(1, 0.02f);
  EXPECT_EQ(trail->positionCount(), 1);
}

TEST_F(TrailTest, BoundsCoverTheRecordedPath) {
  object->transform()->SetPosition({0, 0, 0});
  Step(1, 0.02f);
  object->transform()->SetPosition({0, 4, 0});
  Step(1, 0.02f);
  Bounds b = trail->bounds();
  EXPECT_LE(b.Min().y, 0);
  EXPECT_GE(b.Max().y, 4);
}

TEST(LineRendererTest, LocalPointsFollowTheObject) {
  Engine engine;
  SceneObject* o = SceneObject::Create("Line");
  o->transform()->SetPosition({10, 0, 0});
  auto* line = o->AddComponent<LineRenderer>();
  line->SetPositions({{0, 0, 0}, {0, 2, 0}});
  EXPECT_EQ(line->WorldPosition(1), (Vector3{0, 2, 0}));
  line->useWorldSpace = false;
  EXPECT_EQ(line->WorldPosition(1), (Vector3{10, 2, 0}));
  line->SetWidth(1);
  Bounds b = line->bounds();
  // A width of 1 adds 0.5 on each side: 10 - 0.5 gives 9.5, and 2 + 0.5 gives 2.5.
  EXPECT_NEAR(b.Min().x, 9.5f, 1e-5f);
  EXPECT_NEAR(b.Max().y, 2.5f, 1e-5f);
  line->SetPosition(7, {});  // out of range: ignored
  EXPECT_EQ(line->positionCount(), 2);
}

}  // namespace
}  // namespace rubble::test
