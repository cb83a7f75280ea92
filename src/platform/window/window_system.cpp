/*
 * Pumps the window's events first and reads the keys afterwards, so a shortcut that arrives in
 * this pump can act in the same frame.
 */
#include "platform/window/window_system.h"

#include "platform/input/input.h"
#include "platform/preferences/preference_store.h"
#include "platform/window/window.h"

namespace rubble {

WindowSystem::WindowSystem(std::shared_ptr<Window> window) : _window(std::move(window)) {}

void WindowSystem::BeginFrame() {
  _window->PumpEvents(!Input::IsInjected());
  if (Input::GetKeyDown(Key::F11) || (Input::GetKeyDown(Key::Enter) && Input::IsAltHeld()))
    ToggleFullscreen();
}

void WindowSystem::ToggleFullscreen() {
  _window->SetFullscreen(!_window->fullscreen());
  // Saves the mode the window reports after the attempt, so a refused switch is not stored.
  Preferences::SetInt(kFullscreenKey, _window->fullscreen() ? 1 : 0);
  Preferences::Save();
}

}  // namespace rubble
