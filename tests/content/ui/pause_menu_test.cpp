/*
 * Checks what Escape and the pause button do to the pause menu and to the running of time. Tests
 * leave a key or touch in Feeder, which passes it to Input at the start of the next frame, ahead
 * of UiSystem, so nothing happens until a Step follows. One Escape does one thing: it closes the
 * open window or dialog, or goes back from the settings, before it touches the pause menu itself.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/command_line.h"
#include "app/systems.h"
#include "content/scenes/main_scene.h"
#include "game/time_controls.h"
#include "platform/animation.h"
#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "support/engine_fixture.h"
#include "ui/confirm_dialog.h"
#include "ui/menu.h"
#include "ui/pause_menu.h"
#include "ui/time_buttons.h"

namespace rubble {
namespace {

// Presses a key, or puts a finger down or up, at the start of the next frame.
class Feeder final : public EngineSystem {
 public:
  std::optional<Key> key;
  std::optional<Vector2> down, up;
  // Keys are released first, so a second Escape in the very next frame counts as a new press. The
  // pointer gets no such release: a finger stays down until a test sets up, which is what makes a
  // long press possible.
  void BeginFrame() override {
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) Input::KeyUp(static_cast<Key>(k));
    if (key) Input::KeyDown(*key);
    if (down) Input::PointerDown(*down);
    if (up) Input::PointerUp(*up);
    key.reset();
    down.reset();
    up.reset();
  }
};

// The pause menu in the real main scene.
class PauseMenuTest : public test::EngineTest {
 protected:
  PauseMenuTest() {
    CommandLine cl;
    cl.headless = true;
    InstallSystems(*engine, cl, nullptr);
    feeder = &engine->AddSystemBefore<Feeder, UiSystem>();
    Input::SetInjected(true);
    RegisterMainScene();
    EXPECT_TRUE(SceneManager::LoadSceneNow(kMainScene));
    Step(3, 1.0f / 60);
    pause = engine->scene().FindObjectOfType<PauseMenu>();
    menu = engine->scene().FindObjectOfType<Menu>();
  }
  // A test may end right after a press, with no further frame to release the key. Resetting the
  // static Input keeps it from reaching the next test.
  ~PauseMenuTest() override {
    Input::SetInjected(false);
    Input::Reset();
  }
  void Press(Key k) {
    feeder->key = k;
    Step(1, 1.0f / 60);
  }
  // The name is a path from the root, such as TimeButtons/Pause. A missing object fails the test
  // but still returns the origin, since a fatal assertion cannot be used in a function that
  // returns a value.
  Vector2 Centre(const char* name) const {
    Transform* t = menu->transform()->root()->Find(name);
    EXPECT_NE(t, nullptr) << name;
    return t ? t->sceneObject()->GetComponent<RectTransform>()->GetWorldRect().center() : Vector2{};
  }

  Feeder* feeder = nullptr;
  PauseMenu* pause = nullptr;
  Menu* menu = nullptr;
};

TEST_F(PauseMenuTest, EscOpensThePauseMenuWhichStopsTheWorldAndEscResumes) {
  ASSERT_NE(pause, nullptr);
  Press(Key::Escape);
  EXPECT_TRUE(pause->IsOpen());
  EXPECT_TRUE(TimeControls::IsPaused());
  double t = Time::time();
  Step(10, 1.0f / 60);
  // Exact equality is meant: ten paused frames must add nothing at all.
  EXPECT_EQ(Time::time(), t);
  Press(Key::Escape);
  EXPECT_FALSE(pause->IsOpen());
  EXPECT_FALSE(TimeControls::IsPaused());
}

TEST_F(PauseMenuTest, EscClosesAnOpenWindowFirstAndTheSettingsGoBackToTheMenu) {
  menu->OnButtonSelectWindow(1);
  Step(2, 1.0f / 60);
  Press(Key::Escape);
  EXPECT_FALSE(pause->IsOpen()) << "the window closed instead";
  EXPECT_EQ(menu->sceneObject()->GetComponent<Animator>()->GetInteger("WindowShow"), 0);
  Press(Key::Escape);
  ASSERT_TRUE(pause->IsOpen());
  // The settings are a level below the menu, so the Escape that follows goes back one level and
  // leaves the game paused.
  pause->OpenSettings();
  Press(Key::Escape);
  EXPECT_TRUE(pause->IsOpen()) << "back on the menu";
  EXPECT_TRUE(TimeControls::IsPaused());
}

TEST_F(PauseMenuTest, ResumingKeepsAPauseThePlayerChoseBefore) {
  // Paused before the menu opens, so Resume has to restore the earlier state instead of simply
  // letting time run.
  TimeControls::SetPaused(true);
  Press(Key::Escape);
  ASSERT_TRUE(pause->IsOpen());
  pause->Resume();
  EXPECT_TRUE(TimeControls::IsPaused());
}

TEST_F(PauseMenuTest, QuitAsksFirstAndEscAnswersNoWithoutOpeningAnything) {
  Press(Key::Escape);
  pause->Quit();
  auto* confirm = engine->scene().FindObjectOfType<ConfirmDialog>(true);
  ASSERT_NE(confirm, nullptr);
  EXPECT_TRUE(confirm->IsOpen());
  Press(Key::Escape);
  EXPECT_FALSE(confirm->IsOpen());
  EXPECT_TRUE(pause->IsOpen()) << "one Esc, one answer";
  EXPECT_FALSE(Application::IsQuitRequested());
}

TEST_F(PauseMenuTest, ThePauseButtonPausesOnATapAndOpensTheMenuOnALongPress) {
  Vector2 button = Centre("TimeButtons/Pause");
  feeder->down = button;
  Step(1, 1.0f / 60);
  feeder->up = button;
  Step(1, 1.0f / 60);
  EXPECT_TRUE(TimeControls::IsPaused());
  EXPECT_FALSE(pause->IsOpen());
  feeder->down = button;
  // The touch is passed on in the first of the 40 frames and held through the rest. The tap above
  // has already paused the game, so the hold cannot be timed by Time::time(), which stands still.
  Step(40, 1.0f / 60);  // two thirds of a second, held
  EXPECT_TRUE(pause->IsOpen());
  feeder->up = button;
  Step(1, 1.0f / 60);
  EXPECT_TRUE(pause->IsOpen()) << "the release after a long press does nothing";
}

}  // namespace
}  // namespace rubble
