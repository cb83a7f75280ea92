/*
 * Reads the one shared clock state, giving the physics step's values in place of the frame's while
 * a step is running. Real time stands apart: it comes from a steady clock, untouched by the time
 * scale.
 */
#include "platform/time/time.h"

#include <chrono>

namespace rubble {
namespace {
const auto gStart = std::chrono::steady_clock::now();
}

TimeState& TimeState::Get() {
  static TimeState state;
  return state;
}

double Time::time() {
  auto& s = TimeState::Get();
  return s.inFixedStep ? s.fixedTime : s.time;
}
float Time::deltaTime() {
  auto& s = TimeState::Get();
  return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::unscaledDeltaTime() {
  return TimeState::Get().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
  return TimeState::Get().fixedDeltaTime;
}
float Time::timeScale() {
  return TimeState::Get().timeScale;
}
void Time::SetTimeScale(float scale) {
  // Negative scales become 0, so game time can stand still but not run backwards.
  TimeState::Get().timeScale = scale < 0 ? 0 : scale;
}
int Time::frameCount() {
  return TimeState::Get().frameCount;
}
float Time::maximumDeltaTime() {
  return TimeState::Get().maximumDeltaTime;
}
bool Time::inFixedTimeStep() {
  return TimeState::Get().inFixedStep;
}
double Time::realtimeSinceStartup() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - gStart).count();
}

}  // namespace rubble
