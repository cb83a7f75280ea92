/*
 * Gives each test a fresh engine by resetting process-wide state before and after it, with the
 * preference store in place before the engine is built.
 */
#include "support/engine_fixture.h"

#include "platform/input.h"

namespace rubble::test {

EngineTest::EngineTest() {
  prefs = std::make_unique<PreferenceStore>(dir.path());
  PreferenceStore::SetCurrent(prefs.get());
  Input::Reset();
  Application::ClearQuit();
  SceneManager::Reset();
  Statics::ResetAll();
  engine = std::make_unique<Engine>();
}

// The engine goes first, while its preferences still exist; the current-store pointer is cleared
// before the members are destroyed.
EngineTest::~EngineTest() {
  engine.reset();
  SceneManager::Reset();
  Statics::ResetAll();
  PreferenceStore::SetCurrent(nullptr);
}

}  // namespace rubble::test
