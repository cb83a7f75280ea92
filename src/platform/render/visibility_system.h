#pragma once
#include <vector>

#include "platform/application/engine_system.h"
#include "platform/render/frustum.h"

namespace rubble {

class Renderer;

// Runs at the end of every frame, with or without a window: records trail
// points, tests every live renderer's world bounds against every enabled
// camera's view (and culling mask), updates isVisible() and tells the
// behaviours on the renderer's object when it became visible or invisible.
class VisibilitySystem final : public EngineSystem {
 public:
  void EndFrame() override;
  // The same work outside the frame loop (tests, tools).
  void Update();

 private:
  std::vector<Frustum> _frustums;
  std::vector<Renderer*> _changed;
};

}  // namespace rubble
