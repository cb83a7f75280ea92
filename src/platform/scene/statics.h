#pragma once

namespace rubble {

// How long a class static keeps its value.
enum class StaticLifetime {
  Scene,  // starts afresh whenever a scene is built
  Run,    // survives scene loads; starts afresh only with a new run
};

// The one reset point of the game's class statics (singleton handles aside,
// which read as null by themselves once their object is gone): flags,
// accumulators, queues and lists shared across behaviours. Each registers
// how it starts where it is defined, so the folder that owns it says how it
// lives. Scene loads reset the per-scene ones; a new run (every test) resets
// them all.
class Statics {
 public:
  Statics() = delete;
  // Returns true, so that a registration can initialise a constant beside
  // the static it resets.
  static bool Register(StaticLifetime lifetime, void (*reset)());
  static void ResetScene();
  static void ResetAll();
};

}  // namespace rubble
