// The sandworm's one clip: its head runs along a path up out of the ground,
// over in an arch and back down, and every body segment follows the same
// path a fixed distance behind, so the body flows like one long animal.
#include <algorithm>
#include <array>
#include <cmath>

#include "content/meshes/creature_meshes.h"
#include "content/weapons/clip_baking.h"
#include "content/weapons/creature_clips.h"
#include "content/weapons/creature_paths.h"
#include "platform/animation.h"
#include "platform/math/mathf.h"

namespace rubble {
namespace {
using namespace WormRig;
using namespace SandwormClips;
namespace paths = creature_paths;

constexpr float kDeep = -26;      // the path's start below the burst point
constexpr float kRise = 8;        // straight up to here before it bends over
constexpr float kArch = 7;        // radius of the bend (its top at kRise + kArch)
constexpr float kHeadGap = 2.0f;  // from the head's centre to the first segment's
const float kRiseLength = kRise - kDeep;
const float kArchLength = Mathf::PI * kArch;

// Point and direction of the path at arc length s (beyond the ends it runs on straight).
void PathAt(float s, Vector3& point, Vector3& tangent) {
  if (s <= kRiseLength) {
    point = {0, kDeep + s, 0};
    tangent = {0, 1, 0};
  } else if (s <= kRiseLength + kArchLength) {
    float u = (s - kRiseLength) / kArch;
    point = {-kArch + kArch * std::cos(u), kRise + kArch * std::sin(u), 0};
    tangent = {-std::sin(u), std::cos(u), 0};
  } else {
    // Down to where it came from; deeper than that the body bunches up unseen.
    point = {-2 * kArch, std::max(kRise - (s - kRiseLength - kArchLength), kDeep), 0};
    tangent = {0, -1, 0};
  }
}

// How far along the path the head is at time t: a burst out of the ground,
// a slow turn at the top with the jaws open, a fast dive. The speed is
// eased between these marks and integrated.
float HeadAlong(float t) {
  static const std::array<float, 512> table = [] {
    std::array<float, 512> s{};
    const float dt = kEmerge / static_cast<float>(s.size() - 1);
    float at = 21;
    for (size_t i = 0; i < s.size(); ++i) {
      s[i] = at;
      float time = dt * static_cast<float>(i);
      float v = Ease(time, {{0, 10},
                            {0.4f, 22},
                            {1.0f, 16},
                            {1.4f, 5},
                            {2.6f, 3},
                            {3.1f, 18},
                            {4.2f, 26},
                            {kEmerge, 26}});
      at += v * dt;
    }
    return s;
  }();
  float x = std::clamp(t / kEmerge, 0.0f, 1.0f) * static_cast<float>(table.size() - 1);
  size_t i = std::min(static_cast<size_t>(x), table.size() - 2);
  float f = x - static_cast<float>(i);
  return table[i] + (table[i + 1] - table[i]) * f;
}

void Place(PoseKeys& keys, const std::string& path, float s, float t) {
  Vector3 p, dir;
  PathAt(s, p, dir);
  p.z = 0.5f * std::sin(0.35f * s - 6 * t);  // a slither across the path
  keys.Position(path, p);
  keys.Rotation(path, Quaternion::LookRotation(dir, {0, 0, -1}));
}

std::shared_ptr<AnimationClip> EmergeClip() {
  auto clip = std::make_shared<AnimationClip>("Emerge", kEmerge, false);
  BakeClip(*clip, 30, [](PoseKeys& keys) {
    const float t = keys.time();
    const float head = HeadAlong(t);
    Place(keys, paths::kWormHead, head, t);
    for (int k = 0; k < kSegments; ++k)
      Place(keys, paths::WormSegment(k), head - kHeadGap - kSpacing * static_cast<float>(k), t);
    // The jaws spread wide at the top of the arch and snap shut for the dive.
    float open = Ease(t, {{0, 0}, {0.8f, 12}, {1.4f, 58}, {2.6f, 58}, {3.1f, 4}, {kEmerge, 0}});
    open += open > 20 ? 6 * std::sin(28 * t) : 0;
    for (int m = 0; m < kMandibles; ++m) {
      float around = 45 + 90 * static_cast<float>(m);
      keys.Rotation(paths::Mandible(m), Quaternion::AngleAxis(around - 90, {0, 0, 1}) *
                                            Quaternion::AngleAxis(-open, {1, 0, 0}));
    }
  });
  clip->AddEvent(kEmerge, "EndAnimation");
  return clip;
}

}  // namespace

AnimatorControllerPtr SandwormAnimator() {
  static const AnimatorControllerPtr controller = [] {
    auto c = std::make_shared<AnimatorController>("Sandworm");
    c->AddBool("EndAnimation");
    c->AddState("Emerge", EmergeClip());
    return c;
  }();
  return controller;
}

}  // namespace rubble
