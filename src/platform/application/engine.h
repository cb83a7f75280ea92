#pragma once
#include <memory>
#include <typeindex>
#include <vector>

#include "platform/application/engine_system.h"
#include "platform/application/frame_stats.h"
#include "platform/scene/scene_graph.h"

namespace rubble {

// The frame loop. One frame:
//   systems' BeginFrame (input) -> Start calls -> physics steps as the fixed
//   0.02 s accumulator allows (each: FixedUpdate calls, systems' FixedStep,
//   which steps Bullet and delivers contacts and triggers) -> Start calls ->
//   Update -> delayed calls and routines -> systems' AfterUpdate -> LateUpdate
//   -> scene load requests -> deferred destroys -> systems' EndFrame
//   (visibility, sound) -> Render.
// The frame time is capped at 1/3 s and scaled by the time scale. With the
// time scale at 0 the world stands still; RequestSingleStep then lets the
// next frame run exactly one physics step's worth of game time.
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  static Engine& Current();
  static bool HasCurrent();

  SceneGraph& scene() { return _scene; }

  template <class T, class... Args>
  T& AddSystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *s;
    _systems.push_back({std::type_index(typeid(T)), std::move(s)});
    return ref;
  }
  // Adds a system that runs just before the first system of type Before
  // (or last, when there is none).
  template <class T, class Before, class... Args>
  T& AddSystemBefore(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *s;
    auto it = _systems.begin();
    while (it != _systems.end() && !dynamic_cast<Before*>(it->second.get())) ++it;
    _systems.insert(it, {std::type_index(typeid(T)), std::move(s)});
    return ref;
  }
  template <class T>
  T* GetSystem() const {
    for (auto& [type, s] : _systems)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // One frame with `dt` seconds of real time.
  void Frame(float dt);
  // Headless runner: n frames of exactly `dt` each.
  void RunFrames(int n, float dt);
  // Real time until Application::Quit (or `maxFrames` > 0 frames), paced to
  // the target frame rate; a fixed dt > 0 replaces the measured frame time
  // and runs as fast as it can, unless `paced` keeps it to the frame rate
  // (a recorded session plays in real time yet steps exactly).
  void Run(int maxFrames = 0, float fixedDt = 0, bool paced = false);
  // The next frame advances game time by one physics step, whatever the time
  // scale: a single step through a paused world.
  void RequestSingleStep() { _singleStep = true; }

  const FrameStats& stats() const { return _stats; }
  FrameStats& mutableStats() { return _stats; }

 private:
  SceneGraph _scene;
  std::vector<std::pair<std::type_index, std::unique_ptr<EngineSystem>>> _systems;
  double _accumulator = 0;
  bool _singleStep = false;
  FrameStats _stats;
  Engine* _previous = nullptr;
};

}  // namespace rubble
