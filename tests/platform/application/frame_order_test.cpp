/*
 * Pins the order of calls inside one engine frame and the number of physics steps a frame
 * produces. A probe system and a few behaviours append a line to one shared log as the engine
 * calls them, and the tests run frames and then compare or count those lines. The log is a global
 * that the fixture empties before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/time.h"
#include "support/engine_fixture.h"

namespace rubble {
namespace {

// One log for systems and behaviours alike, so that their calls can be ordered against each other.
std::vector<std::string> gOrder;

// An engine service that notes each of its calls.
class Probe : public EngineSystem {
 public:
  void BeginFrame() override { gOrder.push_back("system.BeginFrame"); }
  // std::to_string prints six decimals, which is why the expected line reads 0.020000.
  void FixedStep(float dt) override { gOrder.push_back("system.FixedStep " + std::to_string(dt)); }
  void AfterUpdate() override { gOrder.push_back("system.AfterUpdate"); }
  void EndFrame() override { gOrder.push_back("system.EndFrame"); }
  void Render() override { gOrder.push_back("system.Render"); }
  void AfterFrame() override { gOrder.push_back("system.AfterFrame"); }
};

class Walker : public Behaviour {
 public:
  void Start() override { gOrder.push_back("Start"); }
  void FixedUpdate() override { gOrder.push_back("FixedUpdate"); }
  void Update() override {
    gOrder.push_back("Update");
    // Only the first frame asks for the delayed call; without the check each Update would queue
    // another one.
    if (Time::frameCount() == 0) Invoke(&Walker::Later, 0);
  }
  void LateUpdate() override { gOrder.push_back("LateUpdate"); }
  void Later() { gOrder.push_back("Invoke"); }
};

// Asks for its own destruction in Update and logs what it still receives afterwards, which shows
// that Destroy is deferred.
class Doomed : public Behaviour {
 public:
  void Update() override {
    gOrder.push_back("Doomed.Update: destroy requested");
    sceneObject()->Destroy();
  }
  void LateUpdate() override { gOrder.push_back("Doomed.LateUpdate"); }
  void OnDestroy() override { gOrder.push_back("Doomed.OnDestroy"); }
};

class FrameOrderTest : public test::EngineTest {
 protected:
  FrameOrderTest() {
    // Cleared before the probe system is added, so lines from an earlier test cannot mix into this
    // one.
    gOrder.clear();
    engine->AddSystem<Probe>();
  }
};

TEST_F(FrameOrderTest, OneFrameRunsInputPhysicsUpdatesDestroysThenDrawing) {
  SceneObject::Create("Walker")->AddComponent<Walker>();
  SceneObject::Create("Doomed")->AddComponent<Doomed>();
  // A frame of 0.02 s is exactly one physics step, so each fixed-step line is expected once.
  engine->Frame(0.02f);
  const std::vector<std::string> want = {
      "system.BeginFrame",
      "Start",
      "FixedUpdate",
      "system.FixedStep 0.020000",
      "Update",
      "Doomed.Update: destroy requested",
      "Invoke",  // a delay of 0 runs in the frame that asked
      "system.AfterUpdate",
      "LateUpdate",
      "Doomed.LateUpdate",  // a destroyed object answers until the end of the frame
      "Doomed.OnDestroy",
      "system.EndFrame",
      "system.Render",
      "system.AfterFrame",
  };
  // Comparing the whole log also catches a call that is repeated or comes in addition, not just
  // one out of place.
  EXPECT_EQ(gOrder, want);
}

struct StepCase {
  const char* name;
  // Real seconds handed to the engine, before the cap and the time scale are applied.
  float frame;
  float timeScale;
  int steps;  // physics steps in that frame
  double gameTime;
};

class FixedStepTest : public FrameOrderTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FixedStepTest, PhysicsStepsFollowTheScaledAndCappedFrameTime) {
  const StepCase& c = GetParam();
  // The time scale is static state shared by all tests. The checks below are EXPECTs, which do not
  // leave the function, so the reset at the end is reached even when one fails.
  Time::SetTimeScale(c.timeScale);
  engine->Frame(c.frame);
  int steps = 0;
  // rfind with position 0 matches only at the start of the line, so this counts the fixed-step
  // lines whatever step time follows the name.
  for (const auto& line : gOrder) steps += line.rfind("system.FixedStep", 0) == 0;
  EXPECT_EQ(steps, c.steps);
  EXPECT_NEAR(Time::time(), c.gameTime, 1e-6);
  Time::SetTimeScale(1);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FixedStepTest,
    ::testing::Values(StepCase{"LessThanAStep", 0.01f, 1, 0, 0.01},
                      StepCase{"ExactlyOneStep", 0.02f, 1, 1, 0.02},
                      StepCase{"AMultipleKeepsEveryStep", 0.06f, 1, 3, 0.06},
                      StepCase{"CappedAtAThirdOfASecond", 1.0f, 1, 16, 1.0 / 3.0},
                      StepCase{"SlowMotionHalvesGameTime", 0.04f, 0.5f, 1, 0.02},
                      StepCase{"AStoppedClockStepsNothing", 0.04f, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The first frame runs one step and keeps 0.01 s; the second adds 0.01 s and completes another. If
// the rest were dropped, the count would be 1.
TEST_F(FrameOrderTest, AStepLeftOverCarriesIntoTheNextFrame) {
  engine->Frame(0.03f);
  engine->Frame(0.01f);
  int steps = 0;
  for (const auto& line : gOrder) steps += line.rfind("system.FixedStep", 0) == 0;
  EXPECT_EQ(steps, 2);
}

TEST_F(FrameOrderTest, ASceneLoadAskedForDuringAFrameHappensAfterItsLateUpdates) {
  SceneManager::Register("Next", [] { gOrder.push_back("Next built"); });
  class Asker : public Behaviour {
   public:
    void Update() override { SceneManager::LoadScene("Next"); }
    void LateUpdate() override { gOrder.push_back("Asker.LateUpdate"); }
  };
  SceneObject::Create("Asker")->AddComponent<Asker>();
  engine->Frame(0.02f);
  auto late = std::find(gOrder.begin(), gOrder.end(), "Asker.LateUpdate");
  auto built = std::find(gOrder.begin(), gOrder.end(), "Next built");
  auto end = std::find(gOrder.begin(), gOrder.end(), "system.EndFrame");
  // A missing line makes find return end(), which would still compare as later than the LateUpdate
  // line, so its presence is checked first.
  ASSERT_NE(built, gOrder.end());
  EXPECT_LT(late, built);
  EXPECT_LT(built, end);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Next");
}

}  // namespace
}  // namespace rubble
