#include "ui_test_support.h"

namespace rubble::test {
namespace {

class ScrollTest : public UiTest {
 protected:
  void SetUp() override {
    Image* view = MakeImage("View", root(), {0, 0}, {400, 400}, {100, 100});
    view->sceneObject()->AddComponent<RectMask>();
    scroll = view->sceneObject()->AddComponent<ScrollRect>();
    SceneObject* c = CreateUiObject("Content", view->transform());
    content = c->GetComponent<RectTransform>();
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 1600});
    content->SetAnchoredPosition({0, 0});
    c->AddComponent<Image>()->SetColor({1, 1, 1, 0.1f});
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
  }
  // Drags the pointer from `from` by `step` per frame for `frames` frames, then releases.
  void Fling(Vector2 from, Vector2 step, int frames, bool release = true) {
    Down(from);
    Vector2 p = from;
    for (int i = 0; i < frames; ++i) Move(p += step);
    if (release) Up(p);
  }
  float y() const { return content->anchoredPosition().y; }

  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(ScrollTest, VerticalNormalisedPositionGetAndSet) {
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);  // top shown
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(y(), 1200, 1e-3f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
  scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_NEAR(y(), 900, 1e-3f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-4f);
  scroll->SetVerticalNormalizedPosition(1);
  EXPECT_NEAR(y(), 0, 1e-3f);
  // Setting the position stops movement along that axis.
  scroll->SetVelocity({0, 500});
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_EQ(scroll->velocity().y, 0);
}

TEST_F(ScrollTest, HorizontalNormalisedPosition) {
  content->SetAnchors({0, 0}, {0, 1});
  content->SetPivot({0, 0.5f});
  content->SetSizeDelta({1200, 0});
  content->SetAnchoredPosition({0, 0});
  scroll->SetHorizontal(true);
  scroll->SetVertical(false);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0, 1e-4f);  // left end shown
  scroll->SetHorizontalNormalizedPosition(1);
  EXPECT_NEAR(content->anchoredPosition().x, -800, 1e-3f);
  scroll->SetHorizontalNormalizedPosition(0.5f);
  EXPECT_NEAR(content->anchoredPosition().x, -400, 1e-3f);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-4f);
}

TEST_F(ScrollTest, ContentShorterThanTheViewDoesNotScroll) {
  content->SetSizeDelta({0, 200});
  scroll->SetVerticalNormalizedPosition(1);  // what opening a menu page does
  EXPECT_EQ(y(), 0);
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_EQ(y(), 0);
  Fling({300, 300}, {0, 20}, 10);
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_NEAR(y(), 0, 0.5f);  // pulled, it springs back to where it hangs
}

TEST_F(ScrollTest, DraggingMovesTheContentWithThePointer) {
  Fling({300, 300}, {0, 20}, 10, false);  // 200 pixels up; the first 20 cross the threshold
  EXPECT_TRUE(scroll->isDragging());
  EXPECT_NEAR(y(), 180, 1e-3f);
  Up({300, 500});
  EXPECT_FALSE(scroll->isDragging());
}

TEST_F(ScrollTest, InertiaCarriesAReleasedDragAndDecelerates) {
  scroll->SetVerticalNormalizedPosition(0.5f);  // room in both directions
  float start = y();
  Fling({300, 200}, {0, 15}, 8);
  float released = y();
  EXPECT_GT(released, start);
  float v0 = scroll->velocity().y;
  EXPECT_GT(v0, 300);  // about 15 px per frame at 60 frames per second, eased in
  std::vector<float> steps;
  float last = released;
  for (int i = 0; i < 30; ++i) {
    Frame();
    steps.push_back(y() - last);
    last = y();
  }
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_GT(steps[i], 0) << i;
    if (i) {
      EXPECT_LT(steps[i], steps[i - 1]) << i;
    }
  }
  // Half a second later the speed is v0 * rate^0.5 (rate 0.135 per second).
  EXPECT_NEAR(scroll->velocity().y, v0 * std::pow(0.135f, 30 / 60.0f), v0 * 0.02f);
  for (int i = 0; i < 600 && scroll->velocity().y != 0; ++i) Frame();
  EXPECT_EQ(scroll->velocity().y, 0);  // comes to rest
}

TEST_F(ScrollTest, StopMovementHaltsTheContent) {
  scroll->SetVerticalNormalizedPosition(0.5f);
  Fling({300, 200}, {0, 15}, 8);
  Frame();
  ASSERT_GT(scroll->velocity().y, 0);
  scroll->StopMovement();
  EXPECT_EQ(scroll->velocity().y, 0);
  float at = y();
  Frame();
  Frame();
  EXPECT_EQ(y(), at);
}

TEST_F(ScrollTest, EndDragFromAFreshEventStopsADragInProgress) {
  scroll->SetVerticalNormalizedPosition(0.5f);
  Fling({300, 200}, {0, 15}, 8, false);
  ASSERT_TRUE(scroll->isDragging());
  // What the menu does when a dragged prop leaves the interface.
  scroll->StopMovement();
  PointerEventData e(EventSystem::current());
  e.button = InputButton::Left;
  scroll->OnEndDrag(e);
  EXPECT_FALSE(scroll->isDragging());
  float at = y();
  Move({300, 400});  // the pointer still moves, the list does not
  EXPECT_EQ(y(), at);
  Up({300, 400});
}

TEST_F(ScrollTest, ElasticSpringsBackAndClampedNeverLeaves) {
  Fling({300, 400}, {0, -20}, 10);  // pull the top down past the edge
  EXPECT_LT(y(), 0);
  EXPECT_GT(y(), -180);  // the pull gives way less than the pointer moved
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_NEAR(y(), 0, 0.5f);

  scroll->SetMovementType(ScrollRect::MovementType::Clamped);
  Fling({300, 400}, {0, -20}, 10, false);
  EXPECT_NEAR(y(), 0, 1e-3f);
  Up({300, 200});
  Fling({300, 200}, {0, 60}, 30);  // far past the bottom end
  for (int i = 0; i < 60; ++i) {
    Frame();
    EXPECT_LE(y(), 1200 + 1e-3f);
  }
  EXPECT_NEAR(y(), 1200, 1e-3f);
}

TEST_F(ScrollTest, MaskClipsTheContentWhenDrawn) {
  UiMesh mesh;
  ui->BuildMesh(mesh);
  float maxY = 0, minY = 1e9f;
  for (const UiVertex& v : mesh.vertices) maxY = std::max(maxY, v.y), minY = std::min(minY, v.y);
  EXPECT_NEAR(maxY, 500, 1e-3f);  // the 1600-high content is cut to the view
  EXPECT_NEAR(minY, 100, 1e-3f);
}

}  // namespace
}  // namespace rubble::test
