#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "platform/application.h"
#include "platform/preferences.h"
#include "platform/scene.h"
#include "support/temp_dir.h"

namespace rubble::test {

// A running engine with an empty scene and preferences in a temporary
// directory. Systems are added by each test as needed.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;
  // Steps n frames of dt seconds.
  void Step(int n = 1, float dt = 0.02f) { engine->RunFrames(n, dt); }

  TempDir dir;
  std::unique_ptr<PreferenceStore> prefs;
  std::unique_ptr<Engine> engine;
};

}  // namespace rubble::test
