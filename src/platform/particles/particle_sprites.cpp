#include "platform/particles/particle_sprites.h"

#include <cmath>

#include "platform/math/mathf.h"

namespace rubble {
namespace {

float Hash(int x, int y) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

// Smoothly interpolated lattice noise in 0..1, repeating every `period` cells
// so the puff has no seam where it is cut.
float ValueNoise(float x, float y, int period) {
  int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  float fx = x - static_cast<float>(xi), fy = y - static_cast<float>(yi);
  auto wrap = [period](int i) { return ((i % period) + period) % period; };
  float a = Hash(wrap(xi), wrap(yi)), b = Hash(wrap(xi + 1), wrap(yi));
  float c = Hash(wrap(xi), wrap(yi + 1)), d = Hash(wrap(xi + 1), wrap(yi + 1));
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  return Mathf::LerpUnclamped(Mathf::LerpUnclamped(a, b, fx), Mathf::LerpUnclamped(c, d, fx), fy);
}

float Fractal(float u, float v) {
  float sum = 0, amplitude = 0.5f, norm = 0;
  for (int octave = 0, period = 3; octave < 4; ++octave, period *= 2) {
    sum += amplitude *
           ValueNoise(u * static_cast<float>(period), v * static_cast<float>(period), period);
    norm += amplitude;
    amplitude *= 0.5f;
  }
  return sum / norm;
}

}  // namespace

float ParticleSprites::Coverage(ParticleSprite sprite, float u, float v) {
  float dx = u * 2 - 1, dy = v * 2 - 1;
  float r = std::sqrt(dx * dx + dy * dy);
  if (sprite == ParticleSprite::Soft) {
    // Bright core, long soft shoulder, exactly zero at the rim.
    float t = Mathf::Clamp01(1 - r);
    return t * t * (3 - 2 * t);
  }
  // A lumpy edge and a mottled body: the noise pushes the rim in and out and
  // thins the inside.
  float n = Mathf::Clamp01((Fractal(u, v) - 0.2f) / 0.6f);
  float edge = Mathf::Clamp01(1 - r / (0.65f + 0.35f * n));
  float body = edge * (2 - edge);  // a fuller middle than the soft spot
  return body * (0.35f + 0.65f * n);
}

void ParticleSprites::BuildAtlas(int tileSize, std::vector<uint8_t>& texels) {
  int width = tileSize * kTiles;
  texels.assign(static_cast<size_t>(width * tileSize), 0);
  for (int tile = 0; tile < kTiles; ++tile) {
    ParticleSprite sprite = tile == 0 ? ParticleSprite::Soft : ParticleSprite::Smoke;
    for (int y = 0; y < tileSize; ++y)
      for (int x = 0; x < tileSize; ++x) {
        // The border texels sit on the rim, so they are empty and filtering
        // never bleeds one tile into the next.
        float u = static_cast<float>(x) / static_cast<float>(tileSize - 1);
        float v = static_cast<float>(y) / static_cast<float>(tileSize - 1);
        float c = Coverage(sprite, u, v);
        texels[static_cast<size_t>(y * width + tile * tileSize + x)] =
            static_cast<uint8_t>(std::lround(Mathf::Clamp01(c) * 255.0f));
      }
  }
}

}  // namespace rubble
