#pragma once
#include <memory>

#include "platform/particles/particle_batch.h"
#include "platform/render/render_pass.h"

namespace rubble {

class ParticleSystemManager;

// Draws the manager's particles in the renderer's world pass: one instanced
// draw of camera-facing quads (position, size, colour, rotation and sprite
// tile per instance), depth-tested against the scene but not writing depth.
// GL objects are made on the first draw, when a context is current.
class ParticleRenderPass final : public RenderPass {
 public:
  explicit ParticleRenderPass(const ParticleSystemManager& manager);
  ~ParticleRenderPass() override;

  void DrawWorld(const RenderView& view) override;

 private:
  struct Gl;
  const ParticleSystemManager& _manager;
  ParticleBatch _batch;
  std::unique_ptr<Gl> _gl;
  bool _failed = false;
};

}  // namespace rubble
