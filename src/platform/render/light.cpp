/*
 * Tracks enabled lights in the order they were enabled and holds the scene-wide ambient and fog
 * values.
 */
#include "platform/render/light.h"

#include <algorithm>

namespace rubble {
namespace {
std::vector<Light*>& Registry() {
  static std::vector<Light*> all;
  return all;
}
}  // namespace

// Disabling the front light promotes the next one; enabling it again puts it at the back. Null
// when none is enabled.
Light* Light::sceneLight() {
  return Registry().empty() ? nullptr : Registry().front();
}
const std::vector<Light*>& Light::All() {
  return Registry();
}
void Light::OnComponentEnable() {
  Registry().push_back(this);
}
void Light::OnComponentDisable() {
  auto& all = Registry();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Color RenderSettings::ambientLight{0.4f, 0.42f, 0.48f, 1};
bool RenderSettings::fog = false;
Color RenderSettings::fogColor{0.7f, 0.78f, 0.88f, 1};
float RenderSettings::fogStartDistance = 60;
float RenderSettings::fogEndDistance = 300;

// These values repeat the initialisers above, so change both together.
void RenderSettings::Reset() {
  ambientLight = {0.4f, 0.42f, 0.48f, 1};
  fog = false;
  fogColor = {0.7f, 0.78f, 0.88f, 1};
  fogStartDistance = 60;
  fogEndDistance = 300;
}

}  // namespace rubble
