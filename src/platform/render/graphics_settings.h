#pragma once
#include <memory>
#include <vector>

#include "platform/scene/component.h"

namespace rubble {

// Post-processing looks. The renderer uses the profile of the first enabled
// global PostProcessVolume; without one, nothing is post-processed.
struct PostProcessProfile {
  bool bloom = false;
  float bloomThreshold = 1.0f;  // brightness above which pixels glow
  float bloomIntensity = 0.7f;
  bool toneMapping = false;  // filmic curve, maps HDR values into the screen's range
  float exposure = 1.0f;
  // The two the game switches between: nothing for low-end devices, bloom and
  // tone mapping for the high-quality level.
  static std::shared_ptr<PostProcessProfile> LowPerformance();
  static std::shared_ptr<PostProcessProfile> HighQuality();
};

class PostProcessVolume final : public Component {
 public:
  bool isGlobal = true;
  std::shared_ptr<PostProcessProfile> profile;
  static PostProcessVolume* active();

 protected:
  void OnComponentEnable() override;
  void OnComponentDisable() override;
};

// The render pipeline's switches: the scale the world is drawn at before it
// is scaled up to the window (0.5 or 1.0), HDR (a floating-point target, so
// bloom sees how bright the brightest pixels are) and multisampling of
// edges. RenderPipelineSettings::current() is what the renderer uses; the
// game keeps a pointer to it and edits it.
struct RenderPipelineSettings {
  float renderScale = 1.0f;
  bool supportsHDR = false;
  int msaaSampleCount = 4;  // 1: off; capped at what the driver offers
  static const std::shared_ptr<RenderPipelineSettings>& current();
};

}  // namespace rubble
