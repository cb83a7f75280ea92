// Icons of the player's comforts: pause and play, a single step, slow
// motion, settings, rebuild and photo mode.
#include <cmath>

#include "content/ui/icon_sets.h"
#include "platform/math.h"
#include "platform/ui.h"

namespace rubble {
namespace {
using namespace icons;

void Gear(VectorIcon& icon) {
  for (int k = 0; k < 8; ++k) {
    float a = 45.0f * static_cast<float>(k) * Mathf::Deg2Rad;
    Vector2 d{std::cos(a), std::sin(a)};
    icon.SetColor(kWhite).Line(Vector2{0.5f, 0.5f} + d * 0.22f, Vector2{0.5f, 0.5f} + d * 0.38f,
                               0.12f);
  }
  icon.SetColor(kWhite).Disc({0.5f, 0.5f}, 0.26f);
  icon.SetColor(kInk).Disc({0.5f, 0.5f}, 0.1f);
}
}  // namespace

// Returns false for a name it does not know and leaves the icon untouched, so the result tells
// whether anything was drawn.
bool DrawComfortIcon(const std::string& name, VectorIcon& icon) {
  if (name == "pause") {
    icon.SetColor(kWhite)
        .Polygon({{0.28f, 0.24f}, {0.43f, 0.24f}, {0.43f, 0.76f}, {0.28f, 0.76f}})
        .Polygon({{0.57f, 0.24f}, {0.72f, 0.24f}, {0.72f, 0.76f}, {0.57f, 0.76f}});
  } else if (name == "play") {
    icon.SetColor(kWhite).Polygon({{0.3f, 0.22f}, {0.78f, 0.5f}, {0.3f, 0.78f}});
  } else if (name == "step") {
    icon.SetColor(kWhite)
        .Polygon({{0.24f, 0.24f}, {0.6f, 0.5f}, {0.24f, 0.76f}})
        .Polygon({{0.64f, 0.24f}, {0.76f, 0.24f}, {0.76f, 0.76f}, {0.64f, 0.76f}});
  } else if (name == "slow") {
    // A clock face whose hand has slowed to a crawl.
    icon.SetColor(kWhite).Arc({0.5f, 0.5f}, 0.32f, 0, 360, 0.08f);
    // One hand points straight up, the other right and slightly down; the yellow hub goes on
    // afterwards to cover the joint.
    icon.SetColor(kWhite).Line({0.5f, 0.5f}, {0.5f, 0.74f}, 0.07f).Line({0.5f, 0.5f},
                                                                         {0.66f, 0.44f}, 0.07f);
    icon.SetColor(kYellow).Disc({0.5f, 0.5f}, 0.06f);
  } else if (name == "settings") {
    Gear(icon);
  } else if (name == "rebuild") {
    // The arc sweeps 270 degrees, leaving a quarter of the ring open so that the arrowhead reads
    // as a turn.
    icon.SetColor(kWhite).Arc({0.5f, 0.5f}, 0.28f, 60, 330, 0.09f);
    icon.SetColor(kWhite).Polygon({{0.64f, 0.86f}, {0.84f, 0.72f}, {0.6f, 0.6f}});
  } else if (name == "photo") {
    icon.SetColor(kWhite).Polygon({{0.16f, 0.3f}, {0.84f, 0.3f}, {0.84f, 0.7f}, {0.16f, 0.7f}});
    icon.SetColor(kWhite).Polygon({{0.36f, 0.7f}, {0.42f, 0.8f}, {0.58f, 0.8f}, {0.64f, 0.7f}});
    // The white disc on top leaves an ink ring from 0.08 to 0.15 as the lens.
    icon.SetColor(kInk).Disc({0.5f, 0.5f}, 0.15f);
    icon.SetColor(kWhite).Disc({0.5f, 0.5f}, 0.08f);
  } else {
    return false;
  }
  return true;
}

}  // namespace rubble
