/*
 * Turns the live particles of the enabled systems into one array of GPU instances for a camera.
 * Build runs over the systems twice: the first pass collects the alpha-blended particles, sorts
 * them by view depth and copies them out, and the second appends the additive ones straight to the
 * output. Positions in local simulation space are brought to world space on the way.
 */
#include "platform/particles/particle_batch.h"

#include <algorithm>

#include "platform/math/mathf.h"
#include "platform/math/vector4.h"
#include "platform/particles/particle_sprites.h"
#include "platform/particles/particle_system.h"

namespace rubble {
namespace {

ParticleInstance MakeInstance(const Vector3& at, const Particle& p, float tile, bool additive,
                              const Vector4& stretch) {
  // The clamped alpha scales the colour: red 1 at alpha 0.5 is stored as red 0.5 with alpha 0.5,
  // or with alpha 0 when additive.
  float a = Mathf::Clamp01(p.color.a);
  return ParticleInstance{{at.x, at.y, at.z},
                          p.size,
                          {p.color.r * a, p.color.g * a, p.color.b * a, additive ? 0.0f : a},
                          p.rotation * Mathf::Deg2Rad,
                          tile,
                          {0, 0},
                          {stretch.x, stretch.y, stretch.z, stretch.w}};
}

// A stretched particle's streak: its world velocity scaled, and the length scale.
Vector4 Stretch(const ParticleSystem& ps, const Matrix4x4& toWorld, bool local, const Particle& p) {
  const ParticleRendererModule& r = ps.renderer;
  if (r.renderMode != ParticleRenderMode::Stretched) return {};
  Vector3 v = (local ? toWorld.MultiplyVector(p.velocity) : p.velocity) * r.velocityScale;
  // The floor keeps the last component above zero, so a stretched particle at rest still differs
  // from the all-zero billboard value.
  return {v.x, v.y, v.z, std::max(r.lengthScale, 1e-3f)};
}

}  // namespace

void ParticleBatch::Build(const std::vector<ParticleSystem*>& systems, const RenderView& view) {
  _instances.clear();
  _alpha.clear();
  _order.clear();
  size_t total = 0;
  for (const ParticleSystem* ps : systems)
    if (ps && ps->renderer.enabled) total += static_cast<size_t>(ps->particleCount());
  if (_instances.capacity() < total) {
    _instances.reserve(total);
    _alpha.reserve(total);
    _order.reserve(total);
  }
  for (int pass = 0; pass < 2; ++pass) {
    bool additivePass = pass == 1;
    for (const ParticleSystem* ps : systems) {
      if (!ps || !ps->renderer.enabled || ps->particleCount() == 0) continue;
      bool additive = ps->renderer.blendMode == ParticleBlendMode::Additive;
      if (additive != additivePass) continue;
      float tile = static_cast<float>(ParticleSprites::TileOf(ps->renderer.sprite));
      bool local = ps->main.simulationSpace == ParticleSimulationSpace::Local;
      Matrix4x4 toWorld = ps->SimulationToWorld();
      for (const Particle& p : ps->particles()) {
        Vector3 at = local ? toWorld.MultiplyPoint3x4(p.position) : p.position;
        Vector4 stretch = Stretch(*ps, toWorld, local, p);
        if (additive) {
          _instances.push_back(MakeInstance(at, p, tile, true, stretch));
        } else {
          // Distance along the view direction, not straight-line distance from the camera.
          float depth = Vector3::Dot(at - view.cameraPosition, view.cameraForward);
          _order.emplace_back(depth, static_cast<uint32_t>(_alpha.size()));
          _alpha.push_back(MakeInstance(at, p, tile, false, stretch));
        }
      }
    }
    if (!additivePass) {
      // Farthest first; ties keep birth order so the picture does not flicker.
      std::sort(_order.begin(), _order.end(), [](const auto& a, const auto& b) {
        // std::sort is not stable, so the index settles ties: depths 5, 9, 5 come out as indices
        // 1, 0, 2.
        return a.first != b.first ? a.first > b.first : a.second < b.second;
      });
      for (const auto& [depth, index] : _order) _instances.push_back(_alpha[index]);
      // Taken before the additive instances are appended, so it is also the index where they
      // start; 0 without alpha-blended particles.
      _alphaCount = _instances.size();
    }
  }
}

}  // namespace rubble
