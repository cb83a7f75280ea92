// Icons of the props and of the Props page's button.
#include <cmath>

#include "content/ui/icon_sets.h"
#include "platform/math.h"
#include "platform/ui.h"

namespace rubble {
namespace {
using namespace icons;
const Color kWood{0.77f, 0.58f, 0.36f, 1}, kDarkWood{0.52f, 0.36f, 0.21f, 1};
const Color kIron{0.26f, 0.27f, 0.31f, 1}, kSteel{0.7f, 0.3f, 0.17f, 1};
const Color kStone{0.55f, 0.52f, 0.48f, 1}, kDarkStone{0.42f, 0.4f, 0.37f, 1};

void Crate(VectorIcon& icon, Vector2 c, float s) {
  auto at = [&](float x, float y) { return Vector2{c.x + x * s, c.y + y * s}; };
  icon.SetColor(kWood).Polygon(
      {at(-0.5f, -0.5f), at(0.5f, -0.5f), at(0.5f, 0.5f), at(-0.5f, 0.5f)});
  // Stroke widths scale with s as well: about 0.086 at s = 0.72 and 0.055 at s = 0.46, so the
  // small crate keeps the proportions of the large one.
  icon.SetColor(kDarkWood)
      .Polyline({at(-0.44f, -0.44f), at(0.44f, -0.44f), at(0.44f, 0.44f), at(-0.44f, 0.44f)},
                0.12f * s, true)
      .Line(at(-0.4f, -0.4f), at(0.4f, 0.4f), 0.12f * s);
}

void Barrel(VectorIcon& icon) {
  icon.SetColor(kRed).Polygon(
      {{0.3f, 0.12f}, {0.7f, 0.12f}, {0.74f, 0.5f}, {0.7f, 0.88f}, {0.3f, 0.88f}, {0.26f, 0.5f}});
  icon.SetColor(kYellow).Polygon({{0.27f, 0.44f}, {0.73f, 0.44f}, {0.74f, 0.56f}, {0.26f, 0.56f}});
  icon.SetColor(kInk)
      .Line({0.29f, 0.26f}, {0.71f, 0.26f}, 0.05f)
      .Line({0.29f, 0.74f}, {0.71f, 0.74f}, 0.05f);
  icon.SetColor(kInk).Polygon({{0.5f, 0.455f}, {0.545f, 0.545f}, {0.455f, 0.545f}});
}

void WreckingBall(VectorIcon& icon) {
  // The cable ends at 0.62, inside the ball, whose top is at 0.4 + 0.3 = 0.7. The ball is painted
  // later and hides that end, so the cable has to come first.
  icon.SetColor(kInk).Line({0.5f, 0.95f}, {0.5f, 0.62f}, 0.05f);
  icon.SetColor(kIron).Disc({0.5f, 0.4f}, 0.3f);
  icon.SetColor(Color(0.45f, 0.47f, 0.52f, 1)).Disc({0.42f, 0.48f}, 0.08f);
  icon.SetColor(kIron).Disc({0.5f, 0.7f}, 0.07f);
}

void Container(VectorIcon& icon) {
  const Color paint{1, 0.5f, 0.1f, 1}, rib{0.78f, 0.37f, 0.07f, 1};
  icon.SetColor(paint).Polygon({{0.06f, 0.3f}, {0.94f, 0.3f}, {0.94f, 0.7f}, {0.06f, 0.7f}});
  icon.SetColor(rib);
  for (int i = 0; i < 7; ++i) {
    // Seven ribs run from x = 0.14 to 0.86, which leaves 0.08 of plain paint at both ends of the
    // body.
    float x = 0.14f + 0.12f * static_cast<float>(i);
    icon.Line({x, 0.35f}, {x, 0.65f}, 0.035f);
  }
}

void Beam(VectorIcon& icon) {
  icon.SetColor(kSteel)
      .Polygon({{0.06f, 0.6f}, {0.94f, 0.6f}, {0.94f, 0.68f}, {0.06f, 0.68f}})
      .Polygon({{0.06f, 0.32f}, {0.94f, 0.32f}, {0.94f, 0.4f}, {0.06f, 0.4f}})
      .Polygon({{0.06f, 0.4f}, {0.94f, 0.4f}, {0.94f, 0.6f}, {0.06f, 0.6f}});
  icon.SetColor(Color(0.55f, 0.22f, 0.12f, 1))
      .Polygon({{0.06f, 0.44f}, {0.94f, 0.44f}, {0.94f, 0.56f}, {0.06f, 0.56f}});
  icon.SetColor(kInk).Disc({0.16f, 0.5f}, 0.025f).Disc({0.84f, 0.5f}, 0.025f);
}

void Boulder(VectorIcon& icon) {
  icon.SetColor(kStone).Polygon({{0.14f, 0.2f},
                                 {0.82f, 0.16f},
                                 {0.92f, 0.44f},
                                 {0.74f, 0.8f},
                                 {0.36f, 0.84f},
                                 {0.1f, 0.56f}});
  // The shaded facet reuses two corners of the outline, (0.82, 0.16) and (0.92, 0.44). Move them
  // in both polygons or the shade leaves the stone.
  icon.SetColor(kDarkStone)
      .Polygon({{0.5f, 0.18f}, {0.82f, 0.16f}, {0.92f, 0.44f}, {0.62f, 0.42f}});
  icon.SetColor(kDarkStone).Line({0.3f, 0.6f}, {0.44f, 0.5f}, 0.03f);
}
}  // namespace

// Matches the exact, lower-case name. An unknown name returns false with nothing drawn, which lets
// Draw in weapon_icons.cpp paint its placeholder on a clean icon.
bool DrawPropIcon(const std::string& name, VectorIcon& icon) {
  if (name == "crate") {
    Crate(icon, {0.5f, 0.5f}, 0.72f);
  } else if (name == "barrel") {
    Barrel(icon);
  } else if (name == "wreckingball") {
    WreckingBall(icon);
  } else if (name == "container") {
    Container(icon);
  } else if (name == "beam") {
    Beam(icon);
  } else if (name == "boulder") {
    Boulder(icon);
  } else if (name == "props") {
    // The page's button: a crate and a barrel.
    Crate(icon, {0.36f, 0.36f}, 0.46f);
    // Barrel has no position or scale, so this smaller one has its own coordinates. It starts at x
    // = 0.58 and overlaps the crate's edge at 0.59, hence is painted after it.
    icon.SetColor(kRed).Polygon({{0.6f, 0.14f},
                                 {0.86f, 0.14f},
                                 {0.88f, 0.4f},
                                 {0.86f, 0.66f},
                                 {0.6f, 0.66f},
                                 {0.58f, 0.4f}});
    icon.SetColor(kYellow).Polygon(
        {{0.59f, 0.35f}, {0.87f, 0.35f}, {0.88f, 0.45f}, {0.58f, 0.45f}});
    icon.SetColor(kWhite).Disc({0.62f, 0.84f}, 0.06f);
  } else {
    return false;
  }
  return true;
}

}  // namespace rubble
