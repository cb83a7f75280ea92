/*
 * Opens a window without a display; the driver variable is set, replacing any earlier value,
 * before the window is created.
 */
#include "support/offscreen_window.h"

#include <cstdlib>

#include "platform/window.h"

namespace rubble::test {

std::shared_ptr<Window> OpenOffscreenWindow(int width, int height, std::string& error) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  WindowOptions o;
  o.width = width;
  o.height = height;
  o.vsync = false;
  return Window::Create(o, error);
}

}  // namespace rubble::test
