#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/render/render_pass.h"

namespace rubble {

class ParticleSystem;

// One billboard as the GPU reads it. The colour is premultiplied by its
// alpha; additive particles carry zero alpha, so one blend function
// (one, one minus source alpha) draws both kinds.
struct ParticleInstance {
  float position[3];
  float size;
  float color[4];
  float rotation;  // radians
  float tile;      // sprite tile in the atlas
  float pad[2];
  // Stretched particles: the world velocity times the velocity scale, and the
  // length scale; all zero for a billboard.
  float stretch[4];
};

// Gathers the live particles of every drawable system into one instance
// array for a camera: alpha-blended particles first, sorted back to front,
// then the additive ones (their order does not matter). The arrays keep
// their storage between frames.
class ParticleBatch {
 public:
  void Build(const std::vector<ParticleSystem*>& systems, const RenderView& view);
  const std::vector<ParticleInstance>& instances() const { return _instances; }
  size_t alphaCount() const { return _alphaCount; }

 private:
  std::vector<ParticleInstance> _instances;
  std::vector<ParticleInstance> _alpha;
  std::vector<std::pair<float, uint32_t>> _order;  // view depth, index into _alpha
  size_t _alphaCount = 0;
};

}  // namespace rubble
