#pragma once
#include <cstdint>
#include <vector>

#include "platform/application/engine_system.h"
#include "platform/render/frustum.h"

namespace rubble {

class Renderer;

// Runs at the end of every frame, with or without a window: records trail
// points, tests every live renderer's world bounds against every enabled
// camera's view (and culling mask), updates isVisible() and tells the
// behaviours on the renderer's object when it became visible or invisible.
// Renderers whose bounds can be read as they are are tested on the worker
// threads; the rest, and every callback, on the main thread in registry order.
class VisibilitySystem final : public EngineSystem {
 public:
  void EndFrame() override;
  // The same work outside the frame loop (tests, tools).
  void Update();

 private:
  bool Test(Renderer* r, const Bounds& b) const;
  std::vector<Frustum> _frustums;
  std::vector<Renderer*> _changed;
  // Per renderer this frame: 0 tested, 1 tested and changed, 2 for the main thread.
  std::vector<uint8_t> _outcome;
};

}  // namespace rubble
