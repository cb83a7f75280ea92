#pragma once
#include <vector>

#include "platform/math/color.h"
#include "platform/scene/component.h"

namespace rubble {

enum class LightType { Directional };

// A directional light shining along its object's +z. The scene light, which
// the lit shaders use, is the first enabled light.
class Light final : public Component {
 public:
  LightType type = LightType::Directional;
  Color color = Color::White();
  float intensity = 1;

  static Light* sceneLight();
  static const std::vector<Light*>& All();

 protected:
  void OnComponentEnable() override;
  void OnComponentDisable() override;
};

// Scene-wide lighting values: the ambient colour added to every lit surface
// and a soft distance fog that fades into fogColor between the start and end
// distances from the camera.
class RenderSettings {
 public:
  static Color ambientLight;
  static bool fog;
  static Color fogColor;
  static float fogStartDistance;
  static float fogEndDistance;
  // Back to the values a new scene starts with.
  static void Reset();
};

}  // namespace rubble
