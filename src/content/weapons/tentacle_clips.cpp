// The tentacles' clips. Every joint bends about its tentacle's own x axis
// (each tentacle is turned so its +z points away from the rift's centre):
// negative angles curl it outwards and up, positive ones fold it in.
#include <cmath>

#include "content/meshes/creature_meshes.h"
#include "content/weapons/clip_baking.h"
#include "content/weapons/creature_clips.h"
#include "content/weapons/creature_paths.h"
#include "platform/animation.h"
#include "platform/math/mathf.h"

namespace rubble {
namespace {
using namespace TentacleRig;
namespace paths = creature_paths;

constexpr float kUnfurl = 1.8f;
constexpr float kWrithe = 2.6f;

// Joints further out bend more, so a curl ends in a hook.
float Weight(int j) {
  return 0.75f + 0.08f * static_cast<float>(j);
}

std::shared_ptr<AnimationClip> UnfurlClip() {
  auto clip = std::make_shared<AnimationClip>("Unfurl", kUnfurl, false);
  BakeClip(*clip, 20, [](PoseKeys& keys) {
    const float t = keys.time();
    for (int i = 0; i < kTentacles; ++i) {
      // Each starts a little later than the one before.
      float u = std::clamp((t - 0.12f * static_cast<float>(i)) / (kUnfurl - 0.5f), 0.0f, 1.0f);
      float curl = -40 * (1 - u * u * (3 - 2 * u));
      for (int j = 0; j < kSegments; ++j)
        keys.Euler(paths::TentacleSegment(i, j), {curl * Weight(j), 0, 0});
    }
  });
  return clip;
}

std::shared_ptr<AnimationClip> WritheClip() {
  auto clip = std::make_shared<AnimationClip>("Writhe", kWrithe, true);
  BakeClip(*clip, 24, [](PoseKeys& keys) {
    const float t = keys.time();
    for (int i = 0; i < kTentacles; ++i) {
      // Up slowly, down fast: curl out and up, whip in past hanging, settle.
      float u = Mathf::Repeat(t / kWrithe + static_cast<float>(i) / kTentacles + 0.15f, 1);
      float bend = Ease(u, {{0, 0}, {0.55f, -27}, {0.68f, 14}, {0.8f, -4}, {1, 0}});
      for (int j = 0; j < kSegments; ++j) {
        float sway = 9 * std::sin(2 * Mathf::PI * (2 * t / kWrithe) - 0.6f * static_cast<float>(j) +
                                  static_cast<float>(i));
        keys.Euler(paths::TentacleSegment(i, j), {bend * Weight(j), 0, sway});
      }
    }
  });
  return clip;
}

}  // namespace

AnimatorControllerPtr TentaclesAnimator() {
  static const AnimatorControllerPtr controller = [] {
    auto c = std::make_shared<AnimatorController>("Tentacles");
    c->AddState("Unfurl", UnfurlClip());
    c->AddState("Writhe", WritheClip());
    c->AddTransition("Unfurl", "Writhe", {}, {.duration = 0.4f, .exitTime = 1.0f});
    return c;
  }();
  return controller;
}

}  // namespace rubble
