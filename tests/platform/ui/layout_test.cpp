#include "ui_test_support.h"

namespace rubble::test {
namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 0.01f);
  EXPECT_NEAR(r.y, y, 0.01f);
  EXPECT_NEAR(r.width, w, 0.01f);
  EXPECT_NEAR(r.height, h, 0.01f);
}

class LayoutTest : public UiTest {};

TEST_F(LayoutTest, CanvasScaleBlendsWidthAndHeightOnALogScale) {
  const Vector2 ref{1080, 1920};
  struct Case {
    Vector2 screen;
    float match, scale;
  } cases[] = {
      {{1080, 1920}, 0.5f, 1},
      {{2160, 3840}, 0.5f, 2},
      {{540, 960}, 0.0f, 0.5f},
      {{1080, 960}, 0, 1},
      {{1080, 960}, 1, 0.5f},
      {{1080, 960}, 0.5f, std::sqrt(0.5f)},
      {{1920, 1080}, 0.5f, std::sqrt((1920.0f / 1080) * (1080.0f / 1920))},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Canvas::ScaleFor(c.screen, ref, c.match), c.scale, 1e-4f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

TEST_F(LayoutTest, AnchorsAndOffsetsOnTwoScreenSizes) {
  // A bar along the bottom edge with 20-unit margins, 100 high; a square in
  // the upper-right corner; a panel stretched with edge offsets.
  SceneObject* bar = CreateUiObject("Bar", root());
  auto* barRt = bar->GetComponent<RectTransform>();
  barRt->SetAnchors({0, 0}, {1, 0});
  barRt->SetPivot({0.5f, 0});
  barRt->SetSizeDelta({-40, 100});
  barRt->SetAnchoredPosition({0, 20});
  SceneObject* corner = CreateUiObject("Corner", root());
  corner->GetComponent<RectTransform>()->Place({1, 1}, {50, 50}, {-10, -10});
  SceneObject* panel = CreateUiObject("Panel", root());
  auto* panelRt = panel->GetComponent<RectTransform>();
  panelRt->SetAnchors({0.25f, 0.5f}, {0.75f, 1});
  panelRt->SetOffsetMin({10, 20});
  panelRt->SetOffsetMax({-30, -40});

  Frame();  // 1080 x 1920 at scale 1
  ExpectRect(barRt->GetWorldRect(), 20, 20, 1040, 100);
  ExpectRect(corner->GetComponent<RectTransform>()->GetWorldRect(), 1020, 1860, 50, 50);
  ExpectRect(panelRt->GetWorldRect(), 280, 980, 500, 900);
  EXPECT_NEAR(panelRt->offsetMin().x, 10, 1e-4f);
  EXPECT_NEAR(panelRt->offsetMax().y, -40, 1e-4f);

  // A landscape tablet: the canvas is 2048 x 1536 pixels; with match 0.5
  // the scale is sqrt(2048/1080 * 1536/1920).
  Screen::SetSize(2048, 1536);
  Frame();
  float s = canvas->scaleFactor();
  EXPECT_NEAR(s, std::sqrt(2048.0f / 1080 * 1536.0f / 1920), 1e-4f);
  ExpectRect(barRt->GetWorldRect(), 20 * s, 20 * s, 2048 - 40 * s, 100 * s);
  ExpectRect(corner->GetComponent<RectTransform>()->GetWorldRect(), 2048 - 60 * s, 1536 - 60 * s,
             50 * s, 50 * s);
  float w = 2048 / s, h = 1536 / s;  // canvas units
  ExpectRect(panelRt->GetWorldRect(), (0.25f * w + 10) * s, (0.5f * h + 20) * s,
             (0.5f * w - 40) * s, (0.5f * h - 60) * s);
  // The authored values survive the resize.
  EXPECT_NEAR(barRt->anchoredPosition().y, 20, 1e-3f);
  EXPECT_NEAR(panelRt->offsetMin().x, 10, 1e-3f);
  EXPECT_NEAR(panelRt->offsetMax().x, -30, 1e-3f);
}

TEST_F(LayoutTest, NestedRectanglesFollowTheirParent) {
  SceneObject* panel = CreateUiObject("Panel", root());
  auto* panelRt = panel->GetComponent<RectTransform>();
  panelRt->Place({0, 0}, {400, 200}, {100, 100});
  SceneObject* child = CreateUiObject("Child", panel->transform());
  auto* childRt = child->GetComponent<RectTransform>();
  childRt->SetAnchors({0.5f, 0}, {1, 1});
  childRt->SetOffsetMin({5, 5});
  childRt->SetOffsetMax({-5, -5});
  ExpectRect(childRt->GetWorldRect(), 305, 105, 190, 190);
  panelRt->SetSizeDelta({600, 300});  // grows to the right and up from its lower-left pivot
  ExpectRect(childRt->GetWorldRect(), 405, 105, 290, 290);
  panelRt->SetPivot({1, 1});  // keeps the anchored position: the pivot point stays at (100, 100)
  ExpectRect(panelRt->GetWorldRect(), -500, -200, 600, 300);
  ExpectRect(childRt->GetWorldRect(), -195, -195, 290, 290);
}

TEST_F(LayoutTest, EqualEdgeOffsetsSlideTheStripWithoutResizing) {
  // The weapon strip: both edge offsets eased towards the same target.
  SceneObject* strip = CreateUiObject("Strip", root());
  auto* rt = strip->GetComponent<RectTransform>();
  rt->SetAnchors({0, 0}, {1, 0});
  rt->SetPivot({0, 0});
  rt->SetSizeDelta({0, 150});
  rt->SetOffsetMin({0, 0});
  rt->SetOffsetMax({0, 150});
  Vector2 target{-210, 0};
  rt->SetOffsetMax(Vector2::Lerp(rt->offsetMax(), {target.x, 150}, 0.5f));
  rt->SetOffsetMin(Vector2::Lerp(rt->offsetMin(), target, 0.5f));
  ExpectRect(rt->GetWorldRect(), -105, 0, 1080, 150);
}

TEST_F(LayoutTest, TransformPlacementMovesThePivotToAScreenPoint) {
  Screen::SetSize(2160, 3840);  // scale 2
  Frame();
  SceneObject* arrow = CreateUiObject("Arrow", root());
  auto* rt = arrow->GetComponent<RectTransform>();
  rt->Place({0.5f, 0.5f}, {100, 40});
  arrow->transform()->SetPosition({500, 800, 0});  // screen pixels
  ExpectRect(rt->GetWorldRect(), 400, 760, 200, 80);
  // Anchored position in canvas units from the centre of the screen.
  EXPECT_NEAR(rt->anchoredPosition().x, (500 - 1080) / 2.0f, 1e-3f);
  EXPECT_NEAR(rt->anchoredPosition().y, (800 - 1920) / 2.0f, 1e-3f);
  // Turning the right axis straight down turns the rectangle on its side.
  arrow->transform()->SetRight({0, -1, 0});
  ExpectRect(rt->GetWorldRect(), 460, 700, 80, 200);
  EXPECT_TRUE(rt->ContainsScreenPoint({500, 890}));
  EXPECT_FALSE(rt->ContainsScreenPoint({590, 800}));
}

}  // namespace
}  // namespace rubble::test
