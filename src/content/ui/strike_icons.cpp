// Icons of the cluster bomb, firework, C4 and its detonator, the planes and
// the portals.
#include <cmath>

#include "content/ui/icon_sets.h"
#include "platform/math.h"
#include "platform/ui.h"

namespace rubble {
namespace {
using namespace icons;
const Color kOlive{0.38f, 0.44f, 0.24f, 1};

void Clusterbomb(VectorIcon& icon) {
  icon.SetColor(kOlive).Polygon(
      {{0.3f, 0.86f}, {0.52f, 0.86f}, {0.52f, 0.5f}, {0.41f, 0.38f}, {0.3f, 0.5f}});
  icon.SetColor(kYellow).Polygon({{0.3f, 0.62f}, {0.52f, 0.62f}, {0.52f, 0.56f}, {0.3f, 0.56f}});
  // Four bomblets fan out from (0.41, 0.38), the casing's lower tip. In each pass the line is
  // drawn before the discs, so its end is hidden under the bomblet.
  const Vector2 lets[] = {{0.22f, 0.22f}, {0.46f, 0.16f}, {0.7f, 0.28f}, {0.66f, 0.5f}};
  for (Vector2 p : lets) {
    icon.SetColor(kInk).Line({0.41f, 0.38f}, p, 0.025f);
    icon.SetColor(kYellow).Disc(p, 0.075f);
    icon.SetColor(kInk).Disc(p, 0.03f);
  }
}

void Firework(VectorIcon& icon) {
  for (int k = 0; k < 10; ++k) {
    // Ten sparks 36 degrees apart close the full circle. They run from 0.1 to 0.26 away from the
    // centre c, leaving the middle open. Keep the count even, or two neighbours where the circle
    // closes get the same colour.
    float a = 36.0f * static_cast<float>(k) * Mathf::Deg2Rad;
    Vector2 c{0.62f, 0.66f}, d{std::cos(a), std::sin(a)};
    icon.SetColor(k % 2 ? kYellow : Color(1, 0.35f, 0.55f, 1))
        .Line(c + d * 0.1f, c + d * 0.26f, 0.05f);
  }
  icon.SetColor(kRed).Polygon({{0.2f, 0.14f}, {0.3f, 0.14f}, {0.3f, 0.44f}, {0.2f, 0.44f}});
  icon.SetColor(kYellow).Polygon({{0.18f, 0.44f}, {0.32f, 0.44f}, {0.25f, 0.56f}});
  icon.SetColor(kFire).Disc({0.25f, 0.1f}, 0.05f);
}

void Charge(VectorIcon& icon) {
  const Color putty{0.91f, 0.87f, 0.73f, 1};
  icon.SetColor(putty).Polygon({{0.14f, 0.3f}, {0.86f, 0.3f}, {0.86f, 0.7f}, {0.14f, 0.7f}});
  icon.SetColor(kInk)
      .Polygon({{0.26f, 0.3f}, {0.34f, 0.3f}, {0.34f, 0.7f}, {0.26f, 0.7f}})
      .Polygon({{0.66f, 0.3f}, {0.74f, 0.3f}, {0.74f, 0.7f}, {0.66f, 0.7f}});
  icon.SetColor(Color(0.3f, 0.32f, 0.36f, 1))
      .Polygon({{0.4f, 0.42f}, {0.6f, 0.42f}, {0.6f, 0.6f}, {0.4f, 0.6f}});
  // The lamp sits on the grey box, and the wire starts at the box's left edge and ends at y =
  // 0.82, above the block's top at 0.7.
  icon.SetColor(kRed).Disc({0.5f, 0.51f}, 0.045f).Polyline({{0.4f, 0.56f}, {0.2f, 0.82f}}, 0.03f);
}

// The detonate button: a plunger box with a flash above it.
void Detonate(VectorIcon& icon) {
  icon.SetColor(kRed).Disc({0.5f, 0.5f}, 0.44f);
  icon.SetColor(kWhite).Polygon({{0.3f, 0.22f}, {0.7f, 0.22f}, {0.7f, 0.46f}, {0.3f, 0.46f}});
  icon.SetColor(kWhite)
      .Line({0.5f, 0.46f}, {0.5f, 0.66f}, 0.07f)
      .Line({0.36f, 0.68f}, {0.64f, 0.68f}, 0.08f);
  // The flash has to stay on the red disc: its farthest corners, such as (0.7, 0.86), are about
  // 0.41 from the centre, inside the radius of 0.44.
  icon.SetColor(kYellow).Polygon({{0.7f, 0.86f},
                                  {0.62f, 0.74f},
                                  {0.7f, 0.74f},
                                  {0.64f, 0.62f},
                                  {0.8f, 0.78f},
                                  {0.72f, 0.78f}});
}

// A plane seen from above, nose up and to the right.
void Aircraft(VectorIcon& icon, const Color& body, bool fourEngines) {
  // Wings and tail are symmetric about the diagonal x = y, along which the fuselage runs: for each
  // corner (a, b) there is a corner (b, a). Change corners in such pairs or the plane becomes
  // lopsided.
  icon.SetColor(body)
      .Line({0.22f, 0.22f}, {0.8f, 0.8f}, 0.12f)
      .Polygon({{0.3f, 0.62f}, {0.62f, 0.3f}, {0.58f, 0.5f}, {0.5f, 0.58f}})
      .Polygon({{0.16f, 0.36f}, {0.36f, 0.16f}, {0.33f, 0.28f}, {0.28f, 0.33f}});
  icon.SetColor(kInk).Disc({0.7f, 0.7f}, 0.04f);
  if (fourEngines)
    for (float k : {0.36f, 0.58f}) {
      // Swapping the coordinates mirrors an engine to the other wing. k = 0.36 gives (0.36, 0.68)
      // and (0.68, 0.36), k = 0.58 gives (0.58, 0.46) and (0.46, 0.58), so two engines land on
      // each side.
      Vector2 a{k, 1.04f - k}, b{1.04f - k, k};
      icon.SetColor(kInk).Disc(a, 0.035f).Disc(b, 0.035f);
    }
}

}  // namespace

// Draw asks this set before the other icon sets, so a name taken here never reaches them. False
// means that nothing was drawn.
bool DrawStrikeIcon(const std::string& name, VectorIcon& icon) {
  if (name == "clusterbomb")
    Clusterbomb(icon);
  else if (name == "firework")
    Firework(icon);
  else if (name == "c4")
    Charge(icon);
  else if (name == "detonate")
    Detonate(icon);
  else if (name == "bomber") {
    Aircraft(icon, kOlive, true);
    icon.SetColor(kInk).Disc({0.74f, 0.26f}, 0.05f).Disc({0.82f, 0.14f}, 0.05f);  // the stick
  } else if (name == "portal") {
    // The two rings mirror each other through the icon's centre: 0.32 + 0.68 and 0.62 + 0.38 both
    // make 1.
    icon.SetColor(Color(1, 0.55f, 0.12f, 1)).Arc({0.32f, 0.62f}, 0.2f, 0, 360, 0.08f);
    icon.SetColor(Color(0.16f, 0.62f, 1, 1)).Arc({0.68f, 0.38f}, 0.2f, 0, 360, 0.08f);
    icon.SetColor(kInk).Line({0.44f, 0.52f}, {0.56f, 0.48f}, 0.03f);
  } else if (name == "attackplane") {
    Aircraft(icon, Color(0.38f, 0.43f, 0.48f, 1), false);
    // Painted after the plane, because the second line crosses the fuselage and would be hidden
    // under it otherwise.
    icon.SetColor(kYellow)
        .Line({0.66f, 0.5f}, {0.88f, 0.2f}, 0.03f)
        .Line({0.5f, 0.66f}, {0.8f, 0.12f}, 0.03f);
  } else
    return false;
  return true;
}

}  // namespace rubble
