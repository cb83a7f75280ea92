#include <algorithm>
#include <cmath>

#include "content/fracture/fracture.h"
#include "content/meshes/seeded_random.h"

namespace rubble {
namespace {

// Distance from p to the nearest of the four walls of the box.
float WallDepth(const Vector3& p, const Vector3& size) {
  return std::min(size.x * 0.5f - std::fabs(p.x), size.z * 0.5f - std::fabs(p.z));
}

}  // namespace

std::vector<Vector3> PlaceFractureSeeds(const FractureSettings& settings) {
  const Vector3 size = settings.size;
  const int count = std::max(1, settings.pieceCount);
  SeededRandom random(0xF4AC7u ^ (static_cast<uint64_t>(settings.seed) << 20));
  const float volume = size.x * size.y * size.z;
  // Near the densest packing that random placement reaches, so seeds come
  // out evenly spread; shrunk whenever placement stalls.
  float spacing = 0.8f * std::cbrt(volume / static_cast<float>(count));
  const float shell = 0.5f * std::min(size.x, size.z);
  // Spacing is smaller near the walls: more, smaller pieces there.
  auto spacingAt = [&](const Vector3& p) {
    return spacing * (0.6f + 0.5f * Mathf::Clamp01(WallDepth(p, size) / shell));
  };
  auto candidate = [&]() {
    const float margin = 0.1f * spacing;
    Vector3 p{random.Range(-0.5f * size.x + margin, 0.5f * size.x - margin),
              random.Range(margin, size.y - margin),
              random.Range(-0.5f * size.z + margin, 0.5f * size.z - margin)};
    if (random.Value() >= settings.surfaceBias) return p;
    // Pull the point into the shell along one wall, chosen by wall area.
    float depth = random.Range(margin, std::max(margin, 0.3f * shell));
    bool alongX = random.Value() * (size.x + size.z) < size.z;  // an x wall has depth z
    float sign = random.Value() < 0.5f ? -1.0f : 1.0f;
    if (alongX)
      p.x = sign * (0.5f * size.x - depth);
    else
      p.z = sign * (0.5f * size.z - depth);
    return p;
  };

  std::vector<Vector3> seeds;
  int failures = 0;
  while (static_cast<int>(seeds.size()) < count) {
    Vector3 p = candidate();
    bool free = true;
    for (const Vector3& s : seeds) {
      float need = 0.5f * (spacingAt(p) + spacingAt(s));
      if ((p - s).SqrMagnitude() < need * need) {
        free = false;
        break;
      }
    }
    if (free) {
      seeds.push_back(p);
      failures = 0;
    } else if (++failures > 64) {
      spacing *= 0.92f;
      failures = 0;
    }
  }
  return seeds;
}

int SuggestedPieceCount(const Vector3& size) {
  float volume = size.x * size.y * size.z;
  return std::clamp(static_cast<int>(std::lround(volume / 5.5f)), 10, 30);
}

}  // namespace rubble
