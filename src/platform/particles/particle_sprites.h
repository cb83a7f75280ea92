#pragma once
#include <cstdint>
#include <vector>

#include "platform/particles/particle_modules.h"

namespace rubble {

// The particle sprites, drawn procedurally: a soft round spot (a smooth
// radial falloff) and a smoke puff (the same falloff broken up by fractal
// value noise). They share one single-channel atlas, one square tile per
// sprite side by side, sampled as coverage: the particle's colour times the
// texel is what is drawn.
class ParticleSprites {
 public:
  static constexpr int kTiles = 2;

  // Atlas of `tileSize` x `tileSize` tiles (rows bottom-up), one byte per texel.
  static void BuildAtlas(int tileSize, std::vector<uint8_t>& texels);
  // One sprite's coverage at (u, v) in 0..1 over its tile.
  static float Coverage(ParticleSprite sprite, float u, float v);
  static int TileOf(ParticleSprite sprite) { return sprite == ParticleSprite::Smoke ? 1 : 0; }
};

}  // namespace rubble
