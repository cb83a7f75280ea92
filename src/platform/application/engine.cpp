/*
 * Runs the frame loop: each frame turns real time into game time, steps physics in fixed slices,
 * then runs scripts, systems and rendering in a set order. Time lives in the shared TimeState,
 * which Frame updates before any script runs. Run adds measured time, pausing and pacing around
 * Frame, while RunFrames calls it directly and ignores the pause flag. Engines can nest: the
 * newest is current, and destroying it makes the previous one current again, so they must be
 * destroyed in reverse order.
 */
#include "platform/application/engine.h"

#include <cassert>
#include <chrono>
#include <thread>

#include "platform/application/application.h"
#include "platform/input/input.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/time.h"

namespace rubble {
namespace {
Engine* gEngine = nullptr;
using Clock = std::chrono::steady_clock;
double MsSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}
}  // namespace

Engine::Engine() : _previous(gEngine) {
  gEngine = this;
  TimeState::Get() = TimeState{};
}

Engine::~Engine() {
  // Objects go while the systems they belong to are still there.
  _scene.DestroyEverything();
  _systems.clear();
  gEngine = _previous;
}

Engine& Engine::Current() {
  // Code that may run without an engine must ask HasCurrent first.
  assert(gEngine && "no engine is running");
  return *gEngine;
}

bool Engine::HasCurrent() {
  return gEngine != nullptr;
}

void Engine::Frame(float rawDt) {
  auto frameStart = Clock::now();
  TimeState& t = TimeState::Get();
  // A long stall is cut to the maximum, which bounds the number of physics steps in one frame; a
  // negative time counts as 0.
  float unscaled = rawDt < 0 ? 0 : (rawDt > t.maximumDeltaTime ? t.maximumDeltaTime : rawDt);
  t.unscaledDeltaTime = unscaled;
  t.deltaTime = unscaled * t.timeScale;
  // Replaces the scaled time, so it works at time scale 0. Clearing the accumulator makes the loop
  // below run exactly once: leftover time could otherwise add a second step.
  if (_singleStep) {
    _singleStep = false;
    t.deltaTime = t.fixedDeltaTime;
    _accumulator = 0;
  }
  t.time += t.deltaTime;
  double physicsMs = 0, scriptsMs = 0;

  Input::BeginFrame();
  for (auto& [type, s] : _systems) s->BeginFrame();

  auto scripts = Clock::now();
  _scene.RunStarts();
  scriptsMs += MsSince(scripts);

  // Time short of a whole step carries over. With 0.02 s steps, a 0.05 s frame runs two and leaves
  // 0.01; the next such frame has 0.06 and runs three.
  _accumulator += t.deltaTime;
  // Round-off must not lose a step when the frame time is a multiple of it.
  while (_accumulator + 1e-6 >= t.fixedDeltaTime) {
    _accumulator -= t.fixedDeltaTime;
    t.inFixedStep = true;
    t.fixedTime += t.fixedDeltaTime;
    scripts = Clock::now();
    _scene.RunFixedUpdate();
    scriptsMs += MsSince(scripts);
    auto physics = Clock::now();
    for (auto& [type, s] : _systems) s->FixedStep(t.fixedDeltaTime);
    physicsMs += MsSince(physics);
    t.inFixedStep = false;
    scripts = Clock::now();
    // Start calls pending after this step run before the next step or Update, with inFixedStep
    // already false.
    _scene.RunStarts();
    scriptsMs += MsSince(scripts);
  }

  scripts = Clock::now();
  _scene.RunUpdate();
  _scene.scheduler().Run(t.time);
  scriptsMs += MsSince(scripts);
  for (auto& [type, s] : _systems) s->AfterUpdate();
  scripts = Clock::now();
  _scene.RunLateUpdate();
  // Scene loads wait until the frame's Update and LateUpdate calls are done, and destroyed objects
  // are flushed before EndFrame and Render see the scene.
  SceneManager::ProcessPendingLoad();
  _scene.FlushDestroyed();
  scriptsMs += MsSince(scripts);

  for (auto& [type, s] : _systems) s->EndFrame();
  auto render = Clock::now();
  for (auto& [type, s] : _systems) s->Render();

  // Filled in before AfterFrame so systems can read this frame's figures there; the time
  // AfterFrame takes is not included.
  _stats.frame = t.frameCount;
  _stats.time = t.time;
  _stats.renderMs = MsSince(render);
  _stats.physicsMs = physicsMs;
  _stats.scriptsMs = scriptsMs;
  _stats.frameMs = MsSince(frameStart);
  for (auto& [type, s] : _systems) s->AfterFrame();
  ++t.frameCount;
}

void Engine::RunFrames(int n, float dt) {
  for (int i = 0; i < n && !Application::IsQuitRequested(); ++i) Frame(dt);
}

void Engine::Run(int maxFrames, float fixedDt, bool paced) {
  auto last = Clock::now();
  int frames = 0;
  while (!Application::IsQuitRequested() && (maxFrames <= 0 || frames < maxFrames)) {
    auto start = Clock::now();
    float dt = fixedDt > 0 ? fixedDt : std::chrono::duration<float>(start - last).count();
    last = start;
    if (Application::IsPaused()) {
      // Systems still get BeginFrame while paused, so one that handles window events there can end
      // the pause. Paused passes do not count towards maxFrames.
      for (auto& [type, s] : _systems) s->BeginFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      // Restarting the clock keeps the time spent paused out of the next frame's dt.
      last = Clock::now();
      continue;
    }
    Frame(dt);
    ++frames;
    int fps = Application::TargetFrameRate();
    if (fps > 0 && (fixedDt <= 0 || paced)) {
      auto budget = std::chrono::duration<double>(1.0 / fps);
      auto spent = Clock::now() - start;
      // At 60 frames per second the budget is about 16.7 ms, so a frame that took 5 ms sleeps
      // about 11.7. A frame over budget does not sleep, and the excess is not made up later.
      if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
  }
}

}  // namespace rubble
