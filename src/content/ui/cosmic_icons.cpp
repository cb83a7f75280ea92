// Icons of the black hole, the antimatter charge, the UFO, the volcano and
// the two held beams.
#include <cmath>

#include "content/ui/icon_sets.h"
#include "platform/math.h"
#include "platform/ui.h"

namespace rubble {
namespace {
using namespace icons;
const Color kViolet{0.62f, 0.3f, 0.95f, 1};
const Color kMagenta{0.9f, 0.3f, 0.8f, 1};
const Color kCyan{0.3f, 0.85f, 1, 1};
// The alpha of 0.6 makes this a pale halo rather than a solid disc.
const Color kIce{0.7f, 0.95f, 1, 0.6f};
const Color kSteel{0.62f, 0.66f, 0.72f, 1};
const Color kRock{0.4f, 0.3f, 0.26f, 1};

void BlackHole(VectorIcon& icon) {
  // An end angle past 360 carries the arc on through zero: 200 to 470 is a sweep of 270 degrees.
  // The three arcs have different starts and shrinking radii, which gives the swirl, and the ink
  // disc goes last as the dark centre.
  icon.SetColor(kViolet).Arc({0.5f, 0.5f}, 0.38f, 200, 470, 0.07f);
  icon.SetColor(kFire).Arc({0.5f, 0.5f}, 0.3f, 20, 290, 0.09f);
  icon.SetColor(kYellow).Arc({0.5f, 0.5f}, 0.22f, 160, 380, 0.05f);
  icon.SetColor(kInk).Disc({0.5f, 0.5f}, 0.16f);
}

void Antimatter(VectorIcon& icon) {
  icon.SetColor(kIce).Disc({0.5f, 0.5f}, 0.3f);
  for (int i = 0; i < 8; ++i) {
    float a = static_cast<float>(i) * 45 * Mathf::Deg2Rad;
    Vector2 d{std::cos(a), std::sin(a)};
    // The rays start at 0.32, just outside the halo's 0.3, and end at 0.46, inside the icon's edge
    // at 0.5.
    icon.SetColor(kCyan).Line(Vector2{0.5f, 0.5f} + d * 0.32f, Vector2{0.5f, 0.5f} + d * 0.46f,
                              0.06f);
  }
  icon.SetColor(kCyan).Disc({0.5f, 0.5f}, 0.19f);
  icon.SetColor(kWhite).Disc({0.5f, 0.5f}, 0.1f);
}

void Ufo(VectorIcon& icon) {
  icon.SetColor(kYellow).Polygon({{0.42f, 0.44f}, {0.58f, 0.44f}, {0.72f, 0.08f}, {0.28f, 0.08f}});
  // Drawn before the hull, which hides the disc's lower part and leaves a dome from 0.64 up to
  // 0.76.
  icon.SetColor(kCyan).Disc({0.5f, 0.6f}, 0.16f);
  icon.SetColor(kSteel).Polygon(
      {{0.08f, 0.55f}, {0.3f, 0.64f}, {0.7f, 0.64f}, {0.92f, 0.55f}, {0.7f, 0.45f}, {0.3f, 0.45f}});
  icon.SetColor(kYellow)
      .Disc({0.3f, 0.54f}, 0.035f)
      .Disc({0.5f, 0.53f}, 0.035f)
      .Disc({0.7f, 0.54f}, 0.035f);
}

void Volcano(VectorIcon& icon) {
  icon.SetColor(kRock).Polygon({{0.06f, 0.1f}, {0.38f, 0.6f}, {0.62f, 0.6f}, {0.94f, 0.1f}});
  // The lava shares the crater's rim, 0.38 to 0.62 at height 0.6, and narrows to a point at 0.2 on
  // the slope.
  icon.SetColor(kFire).Polygon(
      {{0.38f, 0.6f}, {0.62f, 0.6f}, {0.56f, 0.38f}, {0.5f, 0.2f}, {0.45f, 0.4f}});
  icon.SetColor(kFire).Disc({0.3f, 0.82f}, 0.07f).Disc({0.68f, 0.88f}, 0.06f);
  icon.SetColor(kYellow).Disc({0.5f, 0.72f}, 0.08f);
}

void ParticleBeam(VectorIcon& icon) {
  icon.SetColor(kSteel).Polygon({{0.3f, 0.8f}, {0.7f, 0.8f}, {0.6f, 0.92f}, {0.4f, 0.92f}});
  // A wide cyan line under a thin white one with the same ends gives a bright core in a glow. The
  // discs that follow cover the lower end.
  icon.SetColor(kCyan).Line({0.5f, 0.8f}, {0.5f, 0.2f}, 0.16f);
  icon.SetColor(kWhite).Line({0.5f, 0.8f}, {0.5f, 0.2f}, 0.06f);
  icon.SetColor(kFire).Disc({0.5f, 0.16f}, 0.12f);
  icon.SetColor(kYellow).Disc({0.5f, 0.16f}, 0.06f);
}

void GravityBeam(VectorIcon& icon) {
  icon.SetColor(kViolet)
      .Arc({0.5f, 0.5f}, 0.4f, 0, 360, 0.05f)
      .Arc({0.5f, 0.5f}, 0.27f, 0, 360, 0.05f);
  icon.SetColor(kMagenta).Disc({0.5f, 0.5f}, 0.13f);
  // The three chunks come last so that they lie over the outer ring.
  icon.SetColor(kWhite)
      .Polygon({{0.1f, 0.8f}, {0.2f, 0.84f}, {0.24f, 0.74f}, {0.14f, 0.7f}})
      .Polygon({{0.78f, 0.22f}, {0.9f, 0.2f}, {0.88f, 0.32f}})
      .Polygon({{0.8f, 0.78f}, {0.9f, 0.74f}, {0.86f, 0.86f}});
}

}  // namespace

// Names must match exactly, in lower case: "Ufo" would return false and leave the icon as it was.
bool DrawCosmicIcon(const std::string& name, VectorIcon& icon) {
  if (name == "blackhole")
    BlackHole(icon);
  else if (name == "antimatterexplosion")
    Antimatter(icon);
  else if (name == "ufo")
    Ufo(icon);
  else if (name == "volcano")
    Volcano(icon);
  else if (name == "particlebeam")
    ParticleBeam(icon);
  else if (name == "gravitybeam")
    GravityBeam(icon);
  else
    return false;
  return true;
}

}  // namespace rubble
