#include "presentation/graphics.h"

#include "platform/application.h"
#include "platform/physics.h"
#include "platform/preferences.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace rubble {

void Graphics::Awake() {
  if (Preferences::HasKey("Resolution")) _graphicsLevel = Preferences::GetInt("Resolution");
  ChangeGraphics();
}

void Graphics::GraphicsClicked() {
  ++_graphicsLevel;
  if (_graphicsLevel >= static_cast<int>(_dots.size())) _graphicsLevel = 0;
  ChangeGraphics();
}

void Graphics::ChangeGraphics() {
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
  float a = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
  if (Camera* cam = Camera::main()) cam->orthographicSize = a < 1.5f ? 13.0f : 10.0f;
}

void GravitySelect::Awake() {
  Physics::SetGravity({0, gravityLevel, 0});
}

}  // namespace rubble
