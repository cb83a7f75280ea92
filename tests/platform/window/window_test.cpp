/*
 * Drives one real SDL window through the offscreen driver and checks what the window system makes
 * of its events. The helpers push events into SDL's queue, Step runs engine frames that drain it,
 * and the tests then read the result from the static Input, Application, Screen and Preferences.
 * The window is shared by the whole suite, so SetUp and TearDown put the static state back between
 * tests. Fullscreen keys take another path: KeyInjector writes them straight into Input.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/application.h"
#include "platform/input.h"
#include "platform/preferences.h"
#include "platform/scene.h"
#include "platform/window.h"
#include "support/engine_fixture.h"

namespace rubble::test {
namespace {

// Presses `keys` this frame and lets go of last frame's.
class KeyInjector final : public EngineSystem {
 public:
  std::vector<Key> keys;
  bool alt = false;
  // Releases go before presses, so a key listed in two frames running ends the second one held.
  // The list stays in force until the test changes it.
  void BeginFrame() override {
    for (Key k : _pressed) Input::KeyUp(k);
    for (Key k : keys) Input::KeyDown(k);
    _pressed = keys;
    Input::SetAlt(alt);
  }

 private:
  std::vector<Key> _pressed;
};

// A real SDL window through the offscreen driver; events are pushed into
// SDL's queue as the system would deliver them.
class WindowTest : public EngineTest {
 protected:
  static void SetUpTestSuite() {
    // SDL reads this variable when its video part starts, so it must be set before the window is
    // created. The last argument replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions o;
    o.width = 640;
    o.height = 480;
    o.vsync = false;
    window = Window::Create(o, error);
  }
  static void TearDownTestSuite() { window.reset(); }
  void SetUp() override {
    // Skipping here leaves out the test body, but gtest still runs TearDown, which is why that
    // checks the window for null.
    if (!window) GTEST_SKIP() << "no window with the offscreen driver: " << error;
    Application::SetPaused(false);
    Application::ClearQuit();
  }
  void TearDown() override {
    Application::SetPaused(false);
    Application::ClearQuit();
    Input::SetInjected(false);
    // The next test gets the same window, so it must not inherit fullscreen.
    if (window && window->fullscreen()) window->SetFullscreen(false);
  }

  // Takes x and y in window points, with y measured down from the top edge. The button state
  // follows from the event type.
  static void PushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    // SDL marks mouse events it makes from touches with SDL_TOUCH_MOUSEID; 0 is an ordinary mouse.
    e.button.which = 0;
    SDL_PushEvent(&e);
  }
  // SDL finger positions are fractions of the window from 0 to 1, again with y down from the top.
  static void PushFinger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  static void PushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
  }

  static std::shared_ptr<Window> window;
  static std::string error;
};

std::shared_ptr<Window> WindowTest::window;
std::string WindowTest::error;

TEST_F(WindowTest, ScreenSizeIsTheDrawableSizeInPixels) {
  EXPECT_GT(window->drawableWidth(), 0);
  EXPECT_EQ(Screen::width(), window->drawableWidth());
  EXPECT_EQ(Screen::height(), window->drawableHeight());
}

TEST_F(WindowTest, LeftButtonBecomesThePrimaryPointerWithYUp) {
  engine->AddSystem<WindowSystem>(window);
  int w = window->drawableWidth(), h = window->drawableHeight();
  PushMouse(SDL_MOUSEBUTTONDOWN, 100, 30);
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  // 30 points from the top is h - 30 pixels from the bottom (one pixel per point here).
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 100.0f * static_cast<float>(w) / 640.0f);
  // With a drawable 960 pixels high the factor is 2, and the expected y is 450 x 2 = 900.
  EXPECT_FLOAT_EQ(Input::mousePosition().y,
                  static_cast<float>(480 - 30) * static_cast<float>(h) / 480.0f);
  // A frame without events ends the "down" edge but keeps the button held.
  Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  PushMouse(SDL_MOUSEBUTTONUP, 120, 40);
  Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(WindowTest, FirstFingerIsThePrimaryPointerAndOthersAreIgnored) {
  engine->AddSystem<WindowSystem>(window);
  float h = static_cast<float>(window->drawableHeight());
  PushFinger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
  // Were this finger followed too, y would end at 0.1 h instead of the first finger's 0.75 h.
  PushFinger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FLOAT_EQ(Input::mousePosition().y, 0.75f * h);
  PushFinger(SDL_FINGERUP, 8, 0.9f, 0.9f);
  Step();
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  // Motion and lift arrive in the same frame; the release must still report the last position.
  PushFinger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
  PushFinger(SDL_FINGERUP, 7, 0.5f, 0.5f);
  Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FLOAT_EQ(Input::mousePosition().y, 0.5f * h);
}

TEST_F(WindowTest, InjectedInputIgnoresTheRealPointer) {
  engine->AddSystem<WindowSystem>(window);
  Input::SetInjected(true);
  PushMouse(SDL_MOUSEBUTTONDOWN, 100, 30);
  Step();
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(WindowTest, MinimisePausesRestoreResumesCloseQuits) {
  engine->AddSystem<WindowSystem>(window);
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  Step();
  EXPECT_TRUE(Application::IsPaused());
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  Step();
  EXPECT_FALSE(Application::IsPaused());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  Step();
  EXPECT_TRUE(Application::IsQuitRequested());
}

TEST_F(WindowTest, NeverSleepHoldsOffTheScreenSaver) {
  engine->AddSystem<WindowSystem>(window);
  // The timeout is static, so the old value is kept and put back at the end.
  int old = Screen::sleepTimeout();
  Screen::SetSleepTimeout(Screen::NeverSleep);
  Step();
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  Screen::SetSleepTimeout(30);
  Step();
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
  Screen::SetSleepTimeout(old);
}

TEST_F(WindowTest, F11AndAltEnterToggleFullscreenAndRememberIt) {
  // The injector is added ahead of the window system because the keys must be in Input before the
  // toggle is looked for.
  auto& keys = engine->AddSystem<KeyInjector>();
  engine->AddSystem<WindowSystem>(window);
  keys.keys = {Key::F11};
  Step();
  keys.keys.clear();
  EXPECT_TRUE(window->fullscreen());
  EXPECT_EQ(Preferences::GetInt(WindowSystem::kFullscreenKey), 1);
  keys.keys = {Key::F12};
  Step();
  EXPECT_TRUE(window->fullscreen());  // one toggle per press

  keys.keys = {Key::Enter};
  Step();
  EXPECT_TRUE(window->fullscreen());  // Enter alone does nothing
  // An empty frame lets Enter go, so that the next Enter is a fresh press, this time with Alt.
  keys.keys.clear();
  Step();
  keys.keys = {Key::Enter};
  keys.alt = true;
  Step();
  EXPECT_FALSE(window->fullscreen());
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(Preferences::GetInt(WindowSystem::kFullscreenKey, -1), 0);
}

}  // namespace
}  // namespace rubble::test
