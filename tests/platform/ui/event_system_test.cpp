/*
 * Feeds scripted presses, moves and releases through the event system and checks which objects
 * hear of them, what gets selected and when a click counts. Down, Move and Up place the pointer in
 * screen pixels, and the rectangles made by the tests decide what it hits. A press goes to the
 * nearest handler upwards from the hit element, while a drag looks for its own handler, so the two
 * can end at different objects. Recorder and the trigger components report what arrives. The last
 * test needs no interface: it changes a UiEvent's listeners during an invocation.
 */
#include "ui_test_support.h"

namespace rubble::test {
namespace {

// Records the events that reach its object.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  std::vector<std::string> log;
  Vector2 lastDelta, lastPress;
  void OnPointerDown(PointerEventData& e) override {
    log.push_back("down"), lastPress = e.pressPosition;
  }
  void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
  void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
  void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
  void OnDrag(PointerEventData& e) override { log.push_back("drag"), lastDelta = e.delta; }
  void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};

using Log = std::vector<std::string>;

class EventTest : public UiTest {
 protected:
  void SetUp() override {
    // Covers x 100 to 300 and y 100 to 200, so (150, 150) is on the button and (500, 500) on empty
    // space.
    button = MakeButton("Button", root(), {0, 0}, {200, 100}, {100, 100});
    button->onClick.AddListener([this] { ++clicks; });
    MakeImage("Backdrop", root(), {0, 0}, {1000, 50}, {0, 1000});  // not selectable
  }
  SceneObject* selected() { return events().currentSelectedGameObject(); }
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(EventTest, PressOnAButtonSelectsItAndPressElsewhereClearsIt) {
  EXPECT_EQ(selected(), nullptr);
  Down({150, 150});
  EXPECT_EQ(selected(), button->sceneObject());
  Up({150, 150});
  EXPECT_EQ(selected(), button->sceneObject());  // still selected after the release
  Frame();
  EXPECT_EQ(selected(), button->sceneObject());
  Down({500, 1020});  // on an image that is not selectable
  EXPECT_EQ(selected(), nullptr);
  Up({500, 1020});
  Down({150, 150});
  Up({150, 150});
  Down({700, 1500});  // on empty space
  EXPECT_EQ(selected(), nullptr);
  Up({700, 1500});
}

TEST_F(EventTest, SelectionSurvivesADragOffTheButton) {
  Down({150, 150});
  Move({180, 160});
  Move({600, 600});
  EXPECT_EQ(selected(), button->sceneObject());
  Up({600, 600});
  EXPECT_EQ(selected(), button->sceneObject());
  EXPECT_EQ(clicks, 0);
}

TEST_F(EventTest, ClickFiresOnReleaseOverTheSameElementOnly) {
  Down({150, 150});
  EXPECT_EQ(clicks, 0);  // not on the press
  // 14 pixels from the press, which is past the drag threshold, but no drag handler lies above the
  // button: being over the same element is what counts.
  Up({160, 140});
  EXPECT_EQ(clicks, 1);
  // Released off the button: no click.
  Down({150, 150});
  Move({500, 500});
  Up({500, 500});
  EXPECT_EQ(clicks, 1);
  // Pressed elsewhere, released on the button: no click either.
  Down({500, 500});
  Move({150, 150});
  Up({150, 150});
  EXPECT_EQ(clicks, 1);
  // Slid off and back before the release: still the same element.
  Down({150, 150});
  Move({500, 500});
  Move({155, 150});
  Up({155, 150});
  EXPECT_EQ(clicks, 2);
  // A tap within one frame.
  pointer->Queue(PointerScript::Kind::Down, {150, 150});
  pointer->Queue(PointerScript::Kind::Up, {150, 150});
  Frame();
  EXPECT_EQ(clicks, 3);
}

TEST_F(EventTest, NonInteractableButtonNeitherClicksNorSelects) {
  button->SetInteractable(false);
  // The tint changes within the call, with no frame in between.
  EXPECT_EQ(button->targetGraphic()->tintColor(), button->colors().disabledColor);
  Down({150, 150});
  EXPECT_EQ(selected(), nullptr);
  Up({150, 150});
  EXPECT_EQ(clicks, 0);
  button->SetInteractable(true);
  EXPECT_EQ(button->targetGraphic()->tintColor(), button->colors().normalColor);
}

TEST_F(EventTest, TheAnyClickHookFollowsEveryClickAfterItsListeners) {
  std::vector<std::string> order;
  button->onClick.AddListener([&order] { order.push_back("listener"); });
  Button::SetAnyClick([&order] { order.push_back("hook"); });
  Down({150, 150});
  Up({150, 150});
  EXPECT_EQ(order, (std::vector<std::string>{"listener", "hook"}));
  // No click, no hook: released elsewhere, or not interactable.
  Down({150, 150});
  Move({500, 500});
  Up({500, 500});
  button->SetInteractable(false);
  Down({150, 150});
  Up({150, 150});
  EXPECT_EQ(order.size(), 2u);
  // The hook is shared by the whole class and captures a local, so it must be cleared before order
  // goes out of scope, or a later test's click would write to a dead vector.
  Button::SetAnyClick(nullptr);
}

TEST_F(EventTest, PressedTintWhileHeld) {
  Down({150, 150});
  EXPECT_TRUE(button->isPressed());
  EXPECT_EQ(button->targetGraphic()->tintColor(), button->colors().pressedColor);
  EXPECT_EQ(button->targetGraphic()->color(), Color::White());  // the game's colour is untouched
  Up({150, 150});
  EXPECT_EQ(button->targetGraphic()->tintColor(), button->colors().normalColor);
}

TEST_F(EventTest, EventsBubbleToTheNearestHandlerAndDragsStartPastTheThreshold) {
  // Spans 400 to 800 on both axes with the label centred on (600, 600), so the pointer stays on
  // the label from press to release.
  Image* panel = MakeImage("Panel", root(), {0, 0}, {400, 400}, {400, 400});
  auto* recorder = panel->sceneObject()->AddComponent<Recorder>();
  MakeImage("Label", panel->transform(), {0.5f, 0.5f}, {100, 40});  // handles nothing
  Down({600, 600});                                                 // on the label
  EXPECT_EQ(recorder->log, (Log{"down"}));
  EXPECT_EQ(recorder->lastPress, (Vector2{600, 600}));
  Move({605, 603});  // under the 10-pixel threshold
  EXPECT_EQ(recorder->log, (Log{"down"}));
  // Now 13 pixels from the press, so the drag begins; begin and the first drag come from the same
  // move.
  Move({612, 606});
  EXPECT_EQ(recorder->log, (Log{"down", "begin", "drag"}));
  // Measured from the last pointer position, (605, 603), not from the press, which would give (12,
  // 6).
  EXPECT_EQ(recorder->lastDelta, (Vector2{7, 3}));
  Frame();  // no movement, no drag event
  Move({630, 606});
  EXPECT_EQ(recorder->log, (Log{"down", "begin", "drag", "drag"}));
  Up({630, 606});
  // The press stays with the dragged element, so it gets the release and,
  // over itself, the click too.
  EXPECT_EQ(recorder->log, (Log{"down", "begin", "drag", "drag", "up", "click", "end"}));
}

TEST_F(EventTest, AButtonInsideAScrollViewLetsTheViewDrag) {
  Image* view = MakeImage("View", root(), {0, 0}, {400, 400}, {400, 400});
  auto* recorder = view->sceneObject()->AddComponent<Recorder>();
  Button* inner = MakeButton("Inner", view->transform(), {0.5f, 0.5f}, {200, 100});
  int innerClicks = 0;
  inner->onClick.AddListener([&] { ++innerClicks; });
  Down({600, 600});
  EXPECT_EQ(selected(), inner->sceneObject());
  EXPECT_TRUE(recorder->log.empty());  // the button took the press
  // Still inside the inner button, which reaches up to y = 650, so the press is lost to the drag
  // and not to leaving the button.
  Move({600, 640});
  EXPECT_EQ(recorder->log, (Log{"begin", "drag"}));
  EXPECT_FALSE(inner->isPressed());  // the drag cancelled the press
  Move({600, 600});
  Up({600, 600});  // back over the button: still no click
  EXPECT_EQ(innerClicks, 0);
  // No up or click: the view took the drag but never received the press.
  EXPECT_EQ(recorder->log, (Log{"begin", "drag", "drag", "end"}));
  EXPECT_EQ(selected(), inner->sceneObject());
}

TEST_F(EventTest, PointerOverTheInterfaceIsKnownWithoutAPress) {
  Move({150, 150});
  EXPECT_TRUE(events().IsPointerOverGameObject());
  Move({700, 1500});
  EXPECT_FALSE(events().IsPointerOverGameObject());
}

TEST_F(EventTest, ListenersCanBeRemovedAndInvokedDirectly) {
  int other = 0;
  button->onClick.AddListener([&] { ++other; });
  button->onClick.Invoke();  // what a held customisation button repeats
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(other, 1);
  // Takes the fixture's counting listener away as well, so clicks stays at the 1 from the direct
  // Invoke.
  button->onClick.RemoveAllListeners();
  Down({150, 150});
  Up({150, 150});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventTest, ElementsDestroyedOrHiddenMidPressAreLeftAlone) {
  Down({150, 150});
  button->sceneObject()->Destroy();
  Frame();
  Move({300, 300});
  // Released where the button used to be: the remembered press must not reach the destroyed
  // object.
  Up({150, 150});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(selected(), nullptr);

  Image* view = MakeImage("View", root(), {0, 0}, {400, 400}, {400, 400});
  auto* recorder = view->sceneObject()->AddComponent<Recorder>();
  Down({600, 600});
  Move({600, 650});
  ASSERT_EQ(recorder->log, (Log{"down", "begin", "drag"}));
  canvas->sceneObject()->SetActive(false);  // the whole interface hidden mid-drag
  Move({600, 700});
  Up({600, 700});
  // Neither up nor end arrives, so a handler can't count on OnEndDrag to close a drag it began.
  EXPECT_EQ(recorder->log, (Log{"down", "begin", "drag"}));  // inactive: no calls
  canvas->sceneObject()->SetActive(true);
  Down({600, 600});
  EXPECT_EQ(recorder->log.back(), "down");  // and it works again afterwards
  Up({600, 600});
}

TEST_F(EventTest, DestroyedSelectionReadsAsNull) {
  Down({150, 150});
  Up({150, 150});
  ASSERT_EQ(selected(), button->sceneObject());
  button->sceneObject()->Destroy();
  // No press comes in between, so the selection must clear through the destruction alone.
  Frame();
  EXPECT_EQ(selected(), nullptr);
}

}  // namespace
}  // namespace rubble::test

namespace rubble::test {
namespace {

class TriggerTest : public UiTest {};

TEST_F(TriggerTest, PressAndReleaseListenersLetAScrollViewDrag) {
  Image* view = MakeImage("View", root(), {0, 0}, {400, 400}, {0, 0});
  auto* drags = view->sceneObject()->AddComponent<DragTrigger>();
  int viewDrags = 0;
  drags->onDrag.AddListener([&](PointerEventData&) { ++viewDrags; });
  Image* strip = MakeImage("Strip", view->transform(), {0, 0}, {400, 100}, {0, 0});
  // Listens to presses but takes no drags; if it did, the drag would stop here and the view would
  // count none.
  auto* trigger = strip->sceneObject()->AddComponent<EventTrigger>();
  std::vector<std::string> log;
  trigger->onPointerDown.AddListener([&](PointerEventData& e) {
    log.push_back("down");
    // Runs on both presses below, so both must start at (50, 50).
    EXPECT_EQ(e.position, (Vector2{50, 50}));
  });
  trigger->onPointerUp.AddListener([&](PointerEventData&) { log.push_back("up"); });
  trigger->onPointerClick.AddListener([&](PointerEventData&) { log.push_back("click"); });
  Down({50, 50});
  Up({52, 50});
  EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "click"}));
  Down({50, 50});
  Move({120, 50});  // the drag goes to the view and ends the strip's press
  Up({120, 50});
  // One up and no click for the second press: losing it to a drag still pairs the down with an up.
  EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "click", "down", "up"}));
  EXPECT_EQ(viewDrags, 1);
}

}  // namespace
}  // namespace rubble::test

namespace rubble {
namespace {

TEST(UiEvent, ChangesDuringAnInvocation) {
  UiEvent<int> e;
  std::vector<int> calls;
  e.AddListener([&](int v) {
    calls.push_back(v);
    // Times 10, so that a listener called too early would show as an extra 10 after the 1.
    e.AddListener([&](int w) { calls.push_back(w * 10); });  // from the next invocation on
  });
  e.Invoke(1);
  EXPECT_EQ(calls, (std::vector<int>{1}));
  // Clears both listeners first; otherwise Invoke(2) would add 2 and 20 before the -1.
  e.RemoveAllListeners();
  e.AddListener([&](int) {
    calls.push_back(-1);
    // The listener removes itself while it runs, and the one after it is skipped, so -2 does not
    // appear.
    e.RemoveAllListeners();  // stops this invocation
  });
  e.AddListener([&](int) { calls.push_back(-2); });
  e.Invoke(2);
  EXPECT_EQ(calls, (std::vector<int>{1, -1}));
  EXPECT_EQ(e.listenerCount(), 0u);
}

}  // namespace
}  // namespace rubble
