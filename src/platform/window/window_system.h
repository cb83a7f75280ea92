#pragma once
#include <memory>

#include "platform/application/engine_system.h"

namespace rubble {

class Window;

// First system of the frame: pumps the window's events into Input (pointer
// events only when input is not injected) and toggles borderless fullscreen
// on F11 or Alt+Enter, remembering the choice under "Fullscreen" (1 or 0) in
// the preference store.
class WindowSystem final : public EngineSystem {
 public:
  static constexpr const char* kFullscreenKey = "Fullscreen";

  explicit WindowSystem(std::shared_ptr<Window> window);
  void BeginFrame() override;
  const std::shared_ptr<Window>& window() const { return _window; }
  void ToggleFullscreen();

 private:
  std::shared_ptr<Window> _window;
};

}  // namespace rubble
