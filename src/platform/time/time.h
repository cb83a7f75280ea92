#pragma once
#include <cstdint>

namespace rubble {

// Game clock. The engine advances it once per frame; the frame time is capped
// (1/3 s) and scaled by timeScale. Inside a physics step, deltaTime() returns
// the physics step time.
class Time {
 public:
  static double time();      // game time in seconds (scaled)
  static float deltaTime();  // this frame's scaled time (or the step time)
  static float unscaledDeltaTime();
  static float fixedDeltaTime();  // 0.02 s
  static float timeScale();
  static void SetTimeScale(float scale);
  static int frameCount();
  static float maximumDeltaTime();  // 1/3 s
  static double realtimeSinceStartup();
  static bool inFixedTimeStep();
};

// The clock's state; only the engine writes it.
struct TimeState {
  double time = 0;
  double fixedTime = 0;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.0f;
  float maximumDeltaTime = 1.0f / 3.0f;
  int frameCount = 0;
  bool inFixedStep = false;
  static TimeState& Get();
};

}  // namespace rubble
