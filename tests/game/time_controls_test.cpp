/*
 * Runs TimeControls inside a small engine and checks how its keys change the time scale, pausing,
 * single steps and the reaction to lost focus. Key presses go through KeyFeeder, which hands them
 * to Input at the start of a frame, so a press takes effect during the Step that follows. The
 * effects are read from the game clock, a counter of physics steps and a falling ball. Time scale,
 * focus and input are global and are put back after each test.
 */
#include <gtest/gtest.h>

#include <optional>

#include "game/time_controls.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "support/engine_fixture.h"

namespace rubble {
namespace {

// Presses a key in the next frame, as the window would.
class KeyFeeder : public EngineSystem {
 public:
  // A key goes down in one frame and up in the next: the swap moves it from _press to _release.
  // The release comes first, so the same key can be pressed in two frames running and still counts
  // as two presses.
  void BeginFrame() override {
    if (_release) Input::KeyUp(*_release);
    _release.reset();
    if (_press) Input::KeyDown(*_press);
    std::swap(_press, _release);
  }
  // Holds one key at a time. A second call before the next frame replaces the first.
  void Press(rubble::Key k) { _press = k; }

 private:
  std::optional<rubble::Key> _press, _release;
};

class StepCounter : public Behaviour {
 public:
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

class TimeControlsTest : public test::EngineTest {
 protected:
  TimeControlsTest() : mixer(engine->AddSystem<AudioMixer>(AudioMixerSettings{AudioDevice::Null})) {
    keys = &engine->AddSystem<KeyFeeder>();
    engine->AddSystem<PhysicsWorld>();
    Physics::SetGravity({0, -10, 0});
    Input::SetInjected(true);
    auto* o = SceneObject::Create("Controls");
    controls = o->AddComponent<TimeControls>();
    counter = o->AddComponent<StepCounter>();
    auto* ball = SceneObject::Create("Ball");
    ball->AddComponent<SphereCollider>();
    body = ball->AddComponent<Rigidbody>();
    Step(1);
  }
  // These settings outlive the engine of one test, and a scale or lost focus left behind would
  // change the next one.
  ~TimeControlsTest() override {
    Application::SetFocused(true);
    Time::SetTimeScale(1);
    Input::Reset();
  }
  void Key(rubble::Key k) {
    keys->Press(k);
    Step(1);
  }
  AudioMixer& mixer;
  KeyFeeder* keys = nullptr;
  TimeControls* controls = nullptr;
  StepCounter* counter = nullptr;
  Rigidbody* body = nullptr;
};

TEST_F(TimeControlsTest, TheSpeedCyclesThroughHalfAndQuarterAndBack) {
  // The third press returns to full speed and the fourth starts the cycle again.
  const float want[] = {0.5f, 0.25f, 1.0f, 0.5f};
  for (float speed : want) {
    Key(Key::T);
    EXPECT_FLOAT_EQ(TimeControls::Speed(), speed);
    EXPECT_FLOAT_EQ(Time::timeScale(), speed);
  }
}

TEST_F(TimeControlsTest, HalfSpeedHalvesGameTimeAndThePhysicsSteps) {
  Key(Key::T);
  double start = Time::time();
  counter->steps = 0;
  // 50 frames of 0.02 s make 1 s of real time, which is 0.5 s of game time at half speed. That is
  // 25 physics steps of 0.02 s.
  Step(50, 0.02f);  // one second of real time
  EXPECT_NEAR(Time::time() - start, 0.5, 1e-4);
  EXPECT_EQ(counter->steps, 25);
}

TEST_F(TimeControlsTest, SlowMotionKeepsSoundAtItsPitchAndLength) {
  Key(Key::T);
  Key(Key::T);  // a quarter of the speed
  auto* source = SceneObject::Create("Sound")->AddComponent<AudioSource>();
  source->PlayOneShot(AudioClip::Create("blip", std::vector<float>(4800, 0.1f)));  // 0.1 s
  ASSERT_FALSE(mixer.played().empty());
  EXPECT_FLOAT_EQ(mixer.played().back().pitch, 1.0f);
  // The clip would last 0.4 s if it were slowed to a quarter, so it would still be playing at this
  // point.
  Step(6, 0.02f);  // 0.12 s of real time
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(TimeControlsTest, APausedWorldStandsStillAndAStepAdvancesExactlyOnePhysicsStep) {
  Key(Key::P);
  ASSERT_TRUE(TimeControls::IsPaused());
  double time = Time::time();
  Vector3 at = body->position();
  counter->steps = 0;
  Step(20, 0.02f);
  EXPECT_EQ(counter->steps, 0);
  // Exact equality is meant: a paused clock adds nothing at all, not just very little.
  EXPECT_EQ(Time::time(), time);
  EXPECT_EQ(body->position(), at);

  Key(Key::N);  // read in this frame's update; the next frame takes the step
  Step(1, 0.02f);
  EXPECT_EQ(counter->steps, 1);
  EXPECT_NEAR(Time::time() - time, Time::fixedDeltaTime(), 1e-6);
  EXPECT_LT(body->position().y, at.y);
  // More frames make sure the request was used up and does not repeat.
  Step(10, 0.02f);
  EXPECT_EQ(counter->steps, 1) << "one step, then still again";

  // Space ends a pause that was begun with P, so both keys act on the same state.
  Key(Key::Space);
  EXPECT_FALSE(TimeControls::IsPaused());
  Step(5, 0.02f);
  EXPECT_GT(counter->steps, 1);
}

TEST_F(TimeControlsTest, AStepIsRefusedWhileTheWorldRuns) {
  counter->steps = 0;
  // Calls the method directly, without the key, so the refusal is shown to lie in StepOnce itself.
  controls->StepOnce();
  Step(1, 0.01f);  // half a step of time: a step request would force a whole one
  EXPECT_EQ(counter->steps, 0);
}

// One run of the focus test: what the player does before and during the absence, and whether the
// world should be paused afterwards.
struct FocusCase {
  const char* name;
  bool pausedByPlayer;  // before the focus goes
  bool pressPauseWhileAway;
  bool pausedAfterReturn;
};

class FocusTest : public TimeControlsTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(FocusTest, LosingFocusPausesAndReturningResumesOnlyThatPause) {
  const FocusCase& c = GetParam();
  if (c.pausedByPlayer) Key(Key::P);
  Application::SetFocused(false);
  // A frame must pass after each change of focus before the result is read.
  Step(1);
  EXPECT_TRUE(TimeControls::IsPaused());
  EXPECT_EQ(Time::timeScale(), 0);
  // The world is paused by now in all cases, so P sets it running. Returning must then leave it
  // running, even if the player had paused it before.
  if (c.pressPauseWhileAway) Key(Key::P);
  Application::SetFocused(true);
  Step(1);
  EXPECT_EQ(TimeControls::IsPaused(), c.pausedAfterReturn);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FocusTest,
    ::testing::Values(FocusCase{"RunningWorldResumes", false, false, false},
                      FocusCase{"PlayersPauseStays", true, false, true},
                      // Pressing pause while away unpauses (the world was paused).
                      FocusCase{"UnpausedWhileAwayStaysRunning", false, true, false},
                      FocusCase{"PlayerUnpausedWhileAway", true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rubble
