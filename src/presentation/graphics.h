#pragma once
#include <memory>
#include <vector>

#include "platform/scene.h"

namespace rubble {

class Image;
class PostProcessVolume;
class Sprite;
struct PostProcessProfile;
struct RenderPipelineSettings;

// The graphics-quality button: each press steps to the next level (wrapping),
// which sets render scale, post-processing and HDR, shows as a row of dots,
// and is stored under "Resolution".
class Graphics : public Behaviour {
 public:
  std::vector<Ref<Image>> _dots;
  std::shared_ptr<Sprite> _filledDot;
  std::shared_ptr<Sprite> _hollowDot;
  std::shared_ptr<RenderPipelineSettings> _urpAsset;
  Ref<PostProcessVolume> _globalVolume;
  std::shared_ptr<PostProcessProfile> _lowPerfProfile;
  std::shared_ptr<PostProcessProfile> _highSpecfProfile;
  int _graphicsLevel = 1;

  void Awake() override;
  void GraphicsClicked();
  // A quality level directly (the settings page), clamped to the dots.
  void SetGraphicsLevel(int level);

 private:
  void ChangeGraphics();
  void DrawDots();
};

// Picks the orthographic view size from the screen's aspect ratio.
class ChangeResolution : public Behaviour {
 public:
  void Awake() override;
};

// Sets the world gravity on creation.
class GravitySelect : public Behaviour {
 public:
  float gravityLevel = -4;
  void Awake() override;
};

}  // namespace rubble
