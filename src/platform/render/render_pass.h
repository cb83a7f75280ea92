#pragma once
#include "platform/math/matrix4x4.h"
#include "platform/math/vector3.h"

namespace rubble {

// What one camera sees this frame, handed to the render passes. Matrices take
// world space to GL clip space (the left-handed to GL conversion is inside
// `projection`). Sizes are the pixels of the target being drawn.
struct RenderView {
  Matrix4x4 view, projection, viewProjection;
  Vector3 cameraPosition, cameraRight, cameraUp, cameraForward;
  int widthPx = 0, heightPx = 0;
};

// Extra drawing by other systems (particles, the user interface). The render
// system calls every registered pass at two points of its frame; a pass may
// use GL directly there (platform code only) and must leave blending, depth
// and the bound program as it wants them for itself: the renderer resets the
// state it needs after each pass.
class RenderPass {
 public:
  virtual ~RenderPass() = default;
  // After the opaque geometry, once per camera: depth test on, depth write
  // off; blending is up to the pass.
  virtual void DrawWorld(const RenderView&) {}
  // After post-processing, in window pixels with y up (0 at the bottom).
  virtual void DrawOverlay(int widthPx, int heightPx) {}
};

}  // namespace rubble
