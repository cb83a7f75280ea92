#pragma once
#include "support/engine_fixture.h"

namespace rubble::test {

// An engine with the systems game behaviours lean on: physics, particles,
// the null audio device and visibility (no window).
class GameTest : public EngineTest {
 protected:
  GameTest();
};

}  // namespace rubble::test
