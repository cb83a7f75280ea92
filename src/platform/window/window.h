#pragma once
#include <memory>
#include <string>

namespace rubble {

struct WindowOptions {
  int width = 1280, height = 720;  // in screen points; pixels may be more (high DPI)
  bool fullscreen = false;         // borderless, at the desktop's resolution
  std::string title = "Rubble";
  bool vsync = true;
};

// The game's window with its OpenGL ES 3.0 context (SDL2). Drawing happens
// at the drawable size in pixels, which on high-DPI screens is larger than
// the window's size in points. PumpEvents turns SDL's events into the
// game's: the primary pointer (left button or first finger) and keys into
// Input, minimise / background into Application::SetPaused, the close button
// into Application::Quit, size changes into Screen::SetSize; a
// Screen::NeverSleep timeout holds off the screen saver.
class Window {
 public:
  // Null, with the reason in `error`, when no window or context can be made.
  // Set SDL_VIDEODRIVER=offscreen beforehand to draw without a display.
  static std::shared_ptr<Window> Create(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  int drawableWidth() const;
  int drawableHeight() const;
  bool fullscreen() const { return _fullscreen; }
  void SetFullscreen(bool fullscreen);
  void SwapBuffers();
  // With feedPointer off (injected input), pointer events are dropped; keys
  // and window events still count.
  void PumpEvents(bool feedPointer);

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  void UpdateScreenSize();
  std::unique_ptr<Impl> _impl;
  bool _fullscreen = false;
};

}  // namespace rubble
