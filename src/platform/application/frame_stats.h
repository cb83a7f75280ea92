#pragma once
#include <cstdint>

namespace rubble {

// Per-frame figures; the engine times the phases, systems fill their counts.
struct FrameStats {
  int frame = 0;
  double time = 0;
  double frameMs = 0;
  double physicsMs = 0;
  double scriptsMs = 0;
  double renderMs = 0;
  int activeBodies = 0;
  int sleepingBodies = 0;
  int drawCalls = 0;
  int64_t triangles = 0;
  int particles = 0;
};

}  // namespace rubble
