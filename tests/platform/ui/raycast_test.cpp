/*
 * Checks which interface elements lie under a point and in what order they are reported, topmost
 * first. The tests place images on the fixture's canvas or on extra ones, then ask the event
 * system for hits across canvases through NamesAt, or one GraphicRaycaster directly. Sort order,
 * switches, masks and rotation are varied between queries.
 */
#include "ui_test_support.h"

namespace rubble::test {
namespace {

class RaycastTest : public UiTest {
 protected:
  std::vector<std::string> NamesAt(Vector2 p) {
    std::vector<RaycastResult> hits;
    events().RaycastAll(p, hits);
    std::vector<std::string> names;
    for (const RaycastResult& r : hits) names.push_back(r.gameObject->name());
    return names;
  }
};

using Names = std::vector<std::string>;

TEST_F(RaycastTest, TopmostFirstAcrossSiblingsChildrenAndCanvases) {
  Image* back = MakeImage("Back", root(), {0, 0}, {500, 500}, {0, 0});
  MakeImage("Child", back->transform(), {0, 0}, {100, 100}, {50, 50});
  MakeImage("Front", root(), {0, 0}, {200, 200}, {0, 0});
  EXPECT_EQ(NamesAt({60, 60}), (Names{"Front", "Child", "Back"}));
  EXPECT_EQ(NamesAt({300, 300}), (Names{"Back"}));
  EXPECT_TRUE(NamesAt({900, 900}).empty());

  // A canvas with a higher sort order is above, whatever the creation order.
  Canvas* low = CreateCanvas("Low", -1);
  Canvas* high = CreateCanvas("High", 5);
  MakeImage("OnHigh", high->transform(), {0, 0}, {100, 100}, {0, 0});
  MakeImage("OnLow", low->transform(), {0, 0}, {100, 100}, {0, 0});
  // The point is inside Front (0 to 200), Child (50 to 150) and Back (0 to 500). Canvas order
  // comes before order within a canvas, so the 5 goes ahead of the fixture's three images and the
  // -1 after them.
  EXPECT_EQ(NamesAt({60, 60}), (Names{"OnHigh", "Front", "Child", "Back", "OnLow"}));
  high->SetSortOrder(-2);
  EXPECT_EQ(NamesAt({60, 60}), (Names{"Front", "Child", "Back", "OnLow", "OnHigh"}));
}

TEST_F(RaycastTest, RaycastTargetSwitchInactiveObjectsAndRaycasterlessCanvases) {
  Image* a = MakeImage("A", root(), {0, 0}, {100, 100}, {0, 0});
  Image* b = MakeImage("B", root(), {0, 0}, {100, 100}, {0, 0});
  EXPECT_EQ(NamesAt({10, 10}), (Names{"B", "A"}));
  b->SetRaycastTarget(false);
  EXPECT_EQ(NamesAt({10, 10}), (Names{"A"}));
  a->sceneObject()->SetActive(false);
  EXPECT_TRUE(NamesAt({10, 10}).empty());
  a->sceneObject()->SetActive(true);
  a->SetEnabled(false);
  EXPECT_TRUE(NamesAt({10, 10}).empty());
  // A is made hittable again first, so that the next empty result can come only from the disabled
  // raycaster. B still has its raycast target off.
  a->SetEnabled(true);
  canvas->sceneObject()->GetComponent<GraphicRaycaster>()->SetEnabled(false);
  EXPECT_TRUE(NamesAt({10, 10}).empty());
}

TEST_F(RaycastTest, MasksHideChildrenOutsideTheViewport) {
  Image* viewport = MakeImage("Viewport", root(), {0, 0}, {200, 200}, {0, 0});
  viewport->sceneObject()->AddComponent<RectMask>();
  // The item is 400 high in a 200-high viewport, so y = 150 is inside both, while y = 300 is
  // inside the item alone.
  MakeImage("Item", viewport->transform(), {0, 0}, {100, 400}, {0, 0});
  EXPECT_EQ(NamesAt({50, 150}), (Names{"Item", "Viewport"}));
  EXPECT_TRUE(NamesAt({50, 300}).empty());  // the item reaches here, hidden by the mask
}

TEST_F(RaycastTest, OneCanvasRaycasterAnswersWhetherThePointerIsOverItsInterface) {
  MakeImage("Button", root(), {0, 0}, {100, 100}, {0, 0});
  Canvas* other = CreateCanvas("Other", 3);
  MakeImage("Elsewhere", other->transform(), {1, 1}, {100, 100}, {0, 0});
  auto* raycaster = canvas->sceneObject()->GetComponent<GraphicRaycaster>();
  std::vector<RaycastResult> hits;
  PointerEventData e(&events());
  e.position = {50, 50};
  raycaster->Raycast(e, hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].gameObject->name(), "Button");
  // Emptied so that the last check speaks for the second raycast and not for the Button found by
  // the first.
  hits.clear();
  e.position = {1030, 1870};  // only the other canvas has something here
  raycaster->Raycast(e, hits);
  EXPECT_TRUE(hits.empty());
}

TEST_F(RaycastTest, RotatedElementsAreHitInsideTheirTurnedRectangle) {
  Image* arrow = MakeImage("Arrow", root(), {0.5f, 0.5f}, {200, 20});
  arrow->transform()->SetPosition({500, 500, 0});
  // Pointing the local x axis up stands the 200 by 20 bar on end: about x 490 to 510 and y 400 to
  // 600. An unrotated hit test would give the opposite answers for the two points.
  arrow->transform()->SetRight({0, 1, 0});
  EXPECT_EQ(NamesAt({500, 590}), (Names{"Arrow"}));
  EXPECT_TRUE(NamesAt({590, 500}).empty());
}

}  // namespace
}  // namespace rubble::test
