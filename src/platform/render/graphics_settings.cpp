/*
 * Keeps the list of enabled post-processing volumes and the shared profiles and pipeline settings.
 * Volumes join and leave the list as they are enabled and disabled, and active() searches it in
 * that order.
 */
#include "platform/render/graphics_settings.h"

#include <algorithm>

namespace rubble {
namespace {
std::vector<PostProcessVolume*>& Volumes() {
  static std::vector<PostProcessVolume*> all;
  return all;
}
}  // namespace

// Every call returns the same object, so editing it changes the look for all its holders.
std::shared_ptr<PostProcessProfile> PostProcessProfile::LowPerformance() {
  static auto p = std::make_shared<PostProcessProfile>();
  return p;
}

std::shared_ptr<PostProcessProfile> PostProcessProfile::HighQuality() {
  static auto p = [] {
    auto q = std::make_shared<PostProcessProfile>();
    q->bloom = true;
    q->toneMapping = true;
    return q;
  }();
  return p;
}

// Returns null when no enabled volume is global and has a profile.
PostProcessVolume* PostProcessVolume::active() {
  for (PostProcessVolume* v : Volumes())
    if (v->isGlobal && v->profile) return v;
  return nullptr;
}

void PostProcessVolume::OnComponentEnable() {
  Volumes().push_back(this);
}
void PostProcessVolume::OnComponentDisable() {
  auto& all = Volumes();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::shared_ptr<RenderPipelineSettings>& RenderPipelineSettings::current() {
  static auto settings = std::make_shared<RenderPipelineSettings>();
  return settings;
}

}  // namespace rubble
