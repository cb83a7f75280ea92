/*
 * Drives a ConfirmDialog with taps and keys on a test canvas. The fixture puts a click-counting
 * button behind the dialog and adds another image after it, so the tests can see both that the
 * dialog gets the input and that it shields what it covers. Ask opens the standard question, whose
 * yes answer raises a counter, and the tests compare the two counters after each way of closing.
 */
#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/ui.h"
#include "support/play_fixture.h"
#include "ui/confirm_dialog.h"

namespace rubble {
namespace {

class ConfirmDialogTest : public test::PlayTest {
 protected:
  ConfirmDialogTest() {
    ConfirmDialog::Style style;
    style.panel = SpriteFactory::RoundedRect(16);
    // Something behind it that counts its clicks.
    behind = MakeImage("Behind", canvas->transform(), {0.5f, 0.5f}, {1000, 1900});
    canvas->transform()->Find("Behind")->sceneObject()->AddComponent<Button>()->onClick.AddListener(
        [this] { ++behindClicks; });
    dialog = ConfirmDialog::Create(canvas->transform(), style);
    // Added after the dialog, yet the open dialog covers it.
    MakeImage("Late", canvas->transform(), {0.5f, 0.5f}, {100, 100});
    Frame();
  }
  void Ask() {
    dialog->Ask("Quit Rubble?", "Quit", "Keep playing", [this] { ++yes; });
    Frame();
  }
  // The name is a path below the dialog, such as "Panel/Yes". It must exist, because the result of
  // Find is used unchecked.
  Vector2 Centre(const char* name) {
    Transform* t = dialog->transform()->Find(name);
    return t->sceneObject()->GetComponent<RectTransform>()->GetWorldRect().center();
  }
  void Tap(Vector2 p) {
    Down(p);
    Up(p);
  }

  Image* behind = nullptr;
  ConfirmDialog* dialog = nullptr;
  int yes = 0, behindClicks = 0;
};

TEST_F(ConfirmDialogTest, YesRunsTheAnswerOnceAndCloses) {
  EXPECT_FALSE(dialog->IsOpen());
  Ask();
  ASSERT_TRUE(dialog->IsOpen());
  EXPECT_EQ(dialog->_message->text(), "Quit Rubble?");
  EXPECT_EQ(dialog->_yesLabel->text(), "Quit");
  EXPECT_EQ(dialog->_noLabel->text(), "Keep playing");
  // Opening has to move the dialog to the last sibling place, past the image that was added later.
  EXPECT_EQ(dialog->transform()->GetSiblingIndex(), canvas->transform()->childCount() - 1);
  Tap(Centre("Panel/Yes"));
  EXPECT_EQ(yes, 1);
  EXPECT_FALSE(dialog->IsOpen());
  Tap(Centre("Panel/Yes"));  // closed: the tap reaches what is behind
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(behindClicks, 1);
}

TEST_F(ConfirmDialogTest, NoTheDimmerAndEscAllAnswerNo) {
  Ask();
  Tap(Centre("Panel/No"));
  EXPECT_FALSE(dialog->IsOpen());
  Ask();
  Tap({60, 60});  // beside the panel, on the dimmer
  EXPECT_FALSE(dialog->IsOpen());
  Ask();
  Tap(Centre("Panel"));  // on the panel itself: still asking
  EXPECT_TRUE(dialog->IsOpen());
  // Press and release get a frame each, so the key is seen down before it goes up.
  pointer->Queue([] { Input::KeyDown(Key::Escape); });
  Frame();
  pointer->Queue([] { Input::KeyUp(Key::Escape); });
  Frame();
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_EQ(yes, 0);
  EXPECT_EQ(behindClicks, 0);  // nothing behind the open dialog was touched
}

TEST_F(ConfirmDialogTest, EachQuestionHasItsOwnAnswer) {
  int other = 0;
  dialog->Ask("Restart the city?", "Restart", "Cancel", [&other] { ++other; });
  Frame();
  EXPECT_EQ(dialog->_yesLabel->text(), "Restart");
  Tap(Centre("Panel/Yes"));
  EXPECT_EQ(other, 1);
  // The standard answer was not passed to this question, so its counter must stay at zero.
  EXPECT_EQ(yes, 0);
}

}  // namespace
}  // namespace rubble
