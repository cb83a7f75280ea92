/*
 * Applies a quality level to the render settings, the post-processing volume, the stored
 * preference and the row of dots. Both setters and Awake settle `_graphicsLevel` first and then
 * call ChangeGraphics, which pushes it everywhere. The other two behaviours set one value each on
 * creation.
 */
#include "presentation/graphics.h"

#include <algorithm>

#include "platform/application.h"
#include "platform/physics.h"
#include "platform/preferences.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace rubble {

void Graphics::Awake() {
  // A stored level without a dot (a damaged file) is the default level again.
  int lastLevel = std::max(static_cast<int>(_dots.size()) - 1, 1);
  _graphicsLevel = Preferences::GetIntInRange("Resolution", 0, lastLevel, _graphicsLevel);
  ChangeGraphics();
}

void Graphics::GraphicsClicked() {
  // The next level, or 0 past the last dot; written so that no level can overflow.
  _graphicsLevel = _graphicsLevel >= static_cast<int>(_dots.size()) - 1 ? 0 : _graphicsLevel + 1;
  ChangeGraphics();
}

void Graphics::SetGraphicsLevel(int level) {
  // With three dots a level of 9 becomes 2; with no dots the upper bound is held at 0, so the
  // clamp range stays valid.
  _graphicsLevel = std::clamp(level, 0, std::max(static_cast<int>(_dots.size()) - 1, 0));
  ChangeGraphics();
}

void Graphics::ChangeGraphics() {
  // Level 0 halves the render scale, 1 renders at full scale, and 2 or more adds HDR and the
  // richer profile.
  bool high = _graphicsLevel >= 2;
  if (_urpAsset) {
    _urpAsset->renderScale = _graphicsLevel == 0 ? 0.5f : 1.0f;
    _urpAsset->supportsHDR = high;
  }
  if (PostProcessVolume* volume = _globalVolume.Get())
    volume->profile = high ? _highSpecfProfile : _lowPerfProfile;
  Preferences::SetInt("Resolution", _graphicsLevel);
  Preferences::Save();
  DrawDots();
}

void Graphics::DrawDots() {
  for (size_t i = 0; i < _dots.size(); ++i)
    if (Image* dot = _dots[i].Get())
      dot->SetSprite(static_cast<int>(i) <= _graphicsLevel ? _filledDot : _hollowDot);
}

void ChangeResolution::Awake() {
  // The casts avoid integer division: 4:3 gives 1.33 and the taller view, 16:9 gives 1.78 and the
  // smaller one.
  float a = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
  if (Camera* cam = Camera::main()) cam->orthographicSize = a < 1.5f ? 13.0f : 10.0f;
}

void GravitySelect::Awake() {
  Physics::SetGravity({0, gravityLevel, 0});
}

}  // namespace rubble
