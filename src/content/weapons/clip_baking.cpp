/*
 * Turns computed motion into animation keys: BakeClip samples a pose function at even steps, and
 * Ease supplies smooth values for such functions.
 */
#include "content/weapons/clip_baking.h"

#include <cmath>

namespace rubble {

void BakeClip(AnimationClip& clip, float rate, const std::function<void(PoseKeys&)>& pose) {
  // A 2 s clip at 30 a second gives 60 steps and 61 poses; the minimum of 1 avoids dividing by
  // zero.
  const int n = std::max(1, static_cast<int>(std::ceil(clip.length() * rate)));
  for (int i = 0; i <= n; ++i) {
    PoseKeys keys(clip, clip.length() * static_cast<float>(i) / static_cast<float>(n));
    pose(keys);
  }
}

float Ease(float t, std::initializer_list<std::pair<float, float>> points) {
  const auto* p = points.begin();
  if (points.size() == 0) return 0;
  if (t <= p->first) return p->second;
  // Points must be in ascending time order, since the first segment ending at or after t is used.
  for (size_t i = 1; i < points.size(); ++i) {
    const auto& a = p[i - 1];
    const auto& b = p[i];
    if (t <= b.first) {
      // Two points at the same time would divide by zero; taking 1 jumps to the later value.
      float u = b.first > a.first ? (t - a.first) / (b.first - a.first) : 1;
      u = u * u * (3 - 2 * u);
      return a.second + (b.second - a.second) * u;
    }
  }
  return p[points.size() - 1].second;
}

}  // namespace rubble
