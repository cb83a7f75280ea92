#pragma once
#include <memory>
#include <string>

namespace rubble {
class Window;
}

namespace rubble::test {

// A window with a real GL ES context through SDL's offscreen driver (no
// display needed), or null with the reason in `error`.
std::shared_ptr<Window> OpenOffscreenWindow(int width, int height, std::string& error);

}  // namespace rubble::test
