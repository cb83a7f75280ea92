#include "app/game_app.h"

#include <cstdlib>

#include "app/systems.h"
#include "platform/application.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/window.h"

namespace rubble {

const char* GameApp::Version() { return "0.1.0"; }

GameApp::GameApp(const CommandLine& cl) : _cl(cl) {
  auto dir = ResolveConfigDirectory(cl.configDir);
  _prefs = std::make_unique<PreferenceStore>(dir);
  PreferenceStore::SetCurrent(_prefs.get());
  Device::SetConfigDirectory(dir);
  Random::ForceSeed(cl.seed);
  Random::ReseedFromClock();
  Screen::SetSize(cl.width > 0 ? cl.width : 1280, cl.height > 0 ? cl.height : 720);
  if (!cl.headless) {
    // The offscreen driver gives a real GL context without a display.
    if (cl.offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions options;
    if (cl.width > 0) options.width = cl.width;
    if (cl.height > 0) options.height = cl.height;
    options.fullscreen =
        cl.fullscreen.value_or(Preferences::GetInt(WindowSystem::kFullscreenKey, 0) != 0);
    options.vsync = !cl.offscreen;
    _window = Window::Create(options, _windowError);
  }
  if (!cl.screenshotFile.empty() && cl.headless)
    Log::Warning("--screenshot needs a picture: run with --offscreen instead of --headless");
  _engine = std::make_unique<Engine>();
  InstallSystems(*_engine, cl, _window);
}

GameApp::~GameApp() {
  _engine.reset();
  PreferenceStore::SetCurrent(nullptr);
}

int GameApp::Run() {
  if (!_cl.headless && !_window) {
    Log::Error(_windowError +
               " (--offscreen draws without a display, --headless without a picture)");
    return 1;
  }
  SceneManager::Register("Empty", [] { SceneObject::Create("Main"); });
  SceneManager::LoadSceneNow("Empty");
  _engine->Run(_cl.frames, _cl.fixedDt);
  return 0;
}

}  // namespace rubble
