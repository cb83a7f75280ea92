/*
 * Opens an SDL window with its GL context and translates SDL's event queue into calls on Input,
 * Application and Screen. Create must succeed before anything else can be used, and it leaves the
 * context current and Screen's size set. PumpEvents then drains the queue on each call, converting
 * pointer positions to drawable pixels with y up. Between calls, Impl remembers which finger acts
 * as the primary pointer and which sleep setting was last applied.
 */
#include "platform/window/window.h"

#include <SDL.h>

#include "platform/application/application.h"
#include "platform/input/input.h"

namespace rubble {

// Owns the SDL handles. The context goes before its window and the video subsystem last; the null
// checks let the same destructor clean up after a Create that stopped halfway.
struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  // Meaningful only while fingerDown is true.
  SDL_FingerID primaryFinger = 0;
  bool fingerDown = false;
  int sleepTimeout = 0;  // the Screen value last applied
  ~Impl() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

namespace {

struct KeyName {
  SDL_Scancode code;
  Key key;
};
// Scancodes name physical key positions, so the mapping does not follow the keyboard layout.
// Return and keypad Enter both give Key::Enter.
constexpr KeyName kKeys[] = {{SDL_SCANCODE_ESCAPE, Key::Escape},
                             {SDL_SCANCODE_F11, Key::F11},
                             {SDL_SCANCODE_F12, Key::F12},
                             {SDL_SCANCODE_RETURN, Key::Enter},
                             {SDL_SCANCODE_KP_ENTER, Key::Enter},
                             {SDL_SCANCODE_TAB, Key::Tab},
                             {SDL_SCANCODE_SPACE, Key::Space},
                             {SDL_SCANCODE_T, Key::T},
                             {SDL_SCANCODE_P, Key::P},
                             {SDL_SCANCODE_N, Key::N},
                             {SDL_SCANCODE_R, Key::R},
                             {SDL_SCANCODE_H, Key::H},
                             {SDL_SCANCODE_0, Key::Num0},
                             {SDL_SCANCODE_1, Key::Num1},
                             {SDL_SCANCODE_2, Key::Num2},
                             {SDL_SCANCODE_3, Key::Num3},
                             {SDL_SCANCODE_4, Key::Num4},
                             {SDL_SCANCODE_5, Key::Num5},
                             {SDL_SCANCODE_6, Key::Num6},
                             {SDL_SCANCODE_7, Key::Num7},
                             {SDL_SCANCODE_8, Key::Num8},
                             {SDL_SCANCODE_9, Key::Num9}};

// Returns false for a key outside the table and leaves `key` unset, so the caller must check the
// result before using it.
bool MapKey(SDL_Scancode code, Key& key) {
  for (const KeyName& k : kKeys)
    if (k.code == code) {
      key = k.key;
      return true;
    }
  return false;
}

}  // namespace

std::shared_ptr<Window> Window::Create(const WindowOptions& options, std::string& error) {
  // Fingers are read as fingers and the mouse as the mouse; no synthesized copies.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return nullptr;
  }
  // Made only after the subsystem has started, so the quit in its destructor matches a successful
  // init. From here on, each early return releases whatever has been created so far.
  auto impl = std::make_unique<Impl>();
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // A width or height of zero or less falls back to 1280 or 720, each on its own.
  impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.width > 0 ? options.width : 1280,
                                  options.height > 0 ? options.height : 720, flags);
  if (!impl->window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  impl->context = SDL_GL_CreateContext(impl->window);
  if (!impl->context) {
    error = std::string("cannot create an OpenGL ES 3.0 context (") + SDL_GetError() +
            "); the game needs a GPU driver with OpenGL ES 3.0, such as Mesa";
    return nullptr;
  }
  // The swap interval applies to the current context, so the context is bound first.
  SDL_GL_MakeCurrent(impl->window, impl->context);
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  // The constructor is private, which rules out std::make_shared here.
  std::shared_ptr<Window> w(new Window(std::move(impl)));
  w->_fullscreen = options.fullscreen;
  // Gives Screen the real size before the first frame, without waiting for a resize event.
  w->UpdateScreenSize();
  return w;
}

Window::Window(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
Window::~Window() = default;

// Reports at least 1, as drawableHeight does, so a size of zero never reaches Screen or the
// pointer scaling.
int Window::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(_impl->window, &w, &h);
  return w > 0 ? w : 1;
}

int Window::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(_impl->window, &w, &h);
  return h > 0 ? h : 1;
}

void Window::UpdateScreenSize() {
  Screen::SetSize(drawableWidth(), drawableHeight());
}

// The flag changes only when SDL accepts the switch, so fullscreen() keeps telling the mode in
// effect after a failure. The size is read again either way.
void Window::SetFullscreen(bool fullscreen) {
  if (SDL_SetWindowFullscreen(_impl->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
    _fullscreen = fullscreen;
  UpdateScreenSize();
}

void Window::SwapBuffers() {
  SDL_GL_SwapWindow(_impl->window);
}

// Empties SDL's queue in one call. The window and drawable sizes are read once before the loop and
// serve all pointer conversions in it.
void Window::PumpEvents(bool feedPointer) {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(_impl->window, &ww, &wh);
  float dw = static_cast<float>(drawableWidth()), dh = static_cast<float>(drawableHeight());
  // Window points (y down) to drawable pixels (y up).
  auto fromMouse = [&](int x, int y) {
    // In a 1280 x 720 window with a 2560 x 1440 drawable, a click at (100, 20) becomes (200,
    // 1400).
    return Vector2{static_cast<float>(x) * dw / static_cast<float>(ww > 0 ? ww : 1),
                   static_cast<float>(wh - y) * dh / static_cast<float>(wh > 0 ? wh : 1)};
  };
  // SDL gives finger positions as fractions of the window, so they scale straight to the drawable:
  // (0.5, 0.25) on 2560 x 1440 becomes (1280, 1080).
  auto fromFinger = [&](float x, float y) { return Vector2{x * dw, (1.0f - y) * dh}; };
  Impl& s = *_impl;
  // "Never sleep" keeps the display from dimming while the game runs.
  if (Screen::sleepTimeout() != s.sleepTimeout) {
    // Remembered so that SDL is called only when the setting changes, not on every pump.
    s.sleepTimeout = Screen::sleepTimeout();
    if (s.sleepTimeout == Screen::NeverSleep)
      SDL_DisableScreenSaver();
    else
      SDL_EnableScreenSaver();
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        Application::Quit();
        break;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND:
        Application::SetPaused(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        Application::SetPaused(false);
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            Application::SetPaused(true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_MAXIMIZED:
            Application::SetPaused(false);
            break;
          // Focus is reported apart from pausing: a window that is visible but unfocused is not
          // paused here.
          case SDL_WINDOWEVENT_FOCUS_LOST:
            Application::SetFocused(false);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            Application::SetFocused(true);
            break;
          // One resize can raise both events; each simply reads the current drawable size again.
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            UpdateScreenSize();
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEMOTION:
        // While a finger is the primary pointer the mouse is ignored, so two devices do not move
        // the same pointer.
        if (feedPointer && !s.fingerDown)
          Input::SetPointerPosition(fromMouse(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (feedPointer && !s.fingerDown && e.button.button == SDL_BUTTON_LEFT) {
          Vector2 p = fromMouse(e.button.x, e.button.y);
          if (e.type == SDL_MOUSEBUTTONDOWN)
            Input::PointerDown(p);
          else
            Input::PointerUp(p);
        }
        break;
      case SDL_FINGERDOWN:
        // Each finger is reported as a touch, but only one that lands while no primary finger is
        // held also presses the pointer.
        if (feedPointer) Input::TouchDown(e.tfinger.fingerId, fromFinger(e.tfinger.x, e.tfinger.y));
        if (feedPointer && !s.fingerDown) {
          s.fingerDown = true;
          s.primaryFinger = e.tfinger.fingerId;
          Input::PointerDown(fromFinger(e.tfinger.x, e.tfinger.y));
        }
        break;
      case SDL_FINGERMOTION:
        if (feedPointer) Input::TouchMove(e.tfinger.fingerId, fromFinger(e.tfinger.x, e.tfinger.y));
        if (feedPointer && s.fingerDown && e.tfinger.fingerId == s.primaryFinger)
          Input::SetPointerPosition(fromFinger(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERUP:
        if (feedPointer) Input::TouchUp(e.tfinger.fingerId);
        // With fingers A and then B down, lifting B leaves the pointer pressed. Lifting A releases
        // it, and B does not take over; the next finger to land does.
        if (feedPointer && s.fingerDown && e.tfinger.fingerId == s.primaryFinger) {
          s.fingerDown = false;
          Input::PointerUp(fromFinger(e.tfinger.x, e.tfinger.y));
        }
        break;
      case SDL_MOUSEWHEEL:
        if (feedPointer) {
          // The precise value keeps the fractions of a notch that smooth wheels and touchpads
          // send.
          float notches = e.wheel.preciseY;
          // A flipped direction means the values arrive with the opposite sign, so negating them
          // gives one convention.
          if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
          Input::Scroll(notches);
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // Alt follows the keyboard's events, so injected keys keep theirs.
        SDL_Scancode code = e.key.keysym.scancode;
        bool altKey = code == SDL_SCANCODE_LALT || code == SDL_SCANCODE_RALT;
        // An Alt key's own release counts as Alt up, whatever the event's modifier flags say. This
        // has to precede the key lookup, because the Alt keys are not in the table and leave at
        // the break below.
        Input::SetAlt((e.key.keysym.mod & KMOD_ALT) != 0 && !(altKey && e.type == SDL_KEYUP));
        Key key;
        if (!MapKey(e.key.keysym.scancode, key)) break;
        // Auto-repeat is dropped, so holding a key gives one KeyDown until its release.
        if (e.type == SDL_KEYUP)
          Input::KeyUp(key);
        else if (!e.key.repeat)
          Input::KeyDown(key);
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace rubble
