#include "app/game_app.h"

#include "app/systems.h"
#include "platform/application.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/random.h"
#include "platform/scene.h"

namespace rubble {

const char* GameApp::Version() { return "0.1.0"; }

GameApp::GameApp(const CommandLine& cl) : _cl(cl) {
  auto dir = ResolveConfigDirectory(cl.configDir);
  _prefs = std::make_unique<PreferenceStore>(dir);
  PreferenceStore::SetCurrent(_prefs.get());
  Device::SetConfigDirectory(dir);
  Random::ForceSeed(cl.seed);
  Random::ReseedFromClock();
  _engine = std::make_unique<Engine>();
  InstallSystems(*_engine, cl);
}

GameApp::~GameApp() {
  _engine.reset();
  PreferenceStore::SetCurrent(nullptr);
}

int GameApp::Run() {
  SceneManager::Register("Empty", [] { SceneObject::Create("Main"); });
  SceneManager::LoadSceneNow("Empty");
  _engine->Run(_cl.frames, _cl.fixedDt);
  return 0;
}

}  // namespace rubble
