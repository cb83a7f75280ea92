#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/render_pass.h"
#include "platform/ui/ui_batcher.h"
#include "platform/ui/ui_mesh.h"

namespace rubble {

class GlProgram;
class GlBuffer;
class GlTexture;

// Draws the interface over the finished frame: one vertex buffer for the
// whole interface, one draw call per texture run, premultiplied-alpha
// blending, no depth. UI textures are uploaded when first seen and again
// whenever their version changes (new glyphs or sprites in the atlas). GL
// objects are made on the first draw, when the renderer's context is current.
class UiRenderPass final : public RenderPass {
 public:
  UiRenderPass();
  ~UiRenderPass() override;
  void DrawOverlay(int widthPx, int heightPx) override;
  // Draw calls of the last frame.
  int drawCalls() const { return _drawCalls; }

 private:
  struct Gl;
  void EnsureTexture(const UiTexture* texture);

  UiBatcher _batcher;
  UiMesh _mesh;
  std::unique_ptr<Gl> _gl;
  int _drawCalls = 0;
};

}  // namespace rubble
