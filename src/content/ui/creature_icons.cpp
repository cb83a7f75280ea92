// Icons of the monster, the sandworm and the tentacles.
#include "content/ui/icon_sets.h"
#include "platform/math.h"
#include "platform/ui.h"

namespace rubble {
namespace {
using namespace icons;

// Shapes paint in call order, so the order is part of the drawing: beam, skin, spikes, eye, teeth.
// Points run 0..1 with y up.
void Monster(VectorIcon& icon) {
  const Color skin{0.23f, 0.3f, 0.27f, 1};
  // The beam first, so the head sits on it.
  icon.SetColor(kFire).Polygon({{0.36f, 0.5f}, {0.02f, 0.16f}, {0.02f, 0.04f}, {0.3f, 0.42f}});
  icon.SetColor(kYellow).Polygon({{0.34f, 0.47f}, {0.04f, 0.13f}, {0.06f, 0.09f}, {0.3f, 0.43f}});
  // Neck and head in profile, facing left, jaws open.
  icon.SetColor(skin)
      .Polygon({{0.62f, 0.06f}, {0.94f, 0.06f}, {0.86f, 0.56f}, {0.6f, 0.5f}})
      .Polygon({{0.34f, 0.64f},
                {0.5f, 0.76f},
                {0.8f, 0.74f},
                {0.86f, 0.5f},
                {0.56f, 0.52f},
                {0.34f, 0.56f}})
      .Polygon({{0.38f, 0.44f}, {0.6f, 0.5f}, {0.78f, 0.46f}, {0.72f, 0.36f}, {0.5f, 0.36f}});
  // The bases of the spikes sit along the outline of the skin, so a change to the skin polygons
  // has to move them too.
  icon.SetColor(kFire)
      .Polygon({{0.66f, 0.76f}, {0.7f, 0.92f}, {0.76f, 0.75f}})
      .Polygon({{0.8f, 0.66f}, {0.92f, 0.8f}, {0.88f, 0.6f}})
      .Polygon({{0.88f, 0.46f}, {0.99f, 0.56f}, {0.92f, 0.38f}});
  icon.SetColor(kYellow).Disc({0.56f, 0.67f}, 0.035f);
  // One tooth hangs from the upper jaw, from y 0.56 down to 0.5; the other rises from 0.44 to the
  // same height, so both stand in the open mouth.
  icon.SetColor(kWhite)
      .Polygon({{0.38f, 0.56f}, {0.42f, 0.5f}, {0.45f, 0.56f}})
      .Polygon({{0.44f, 0.44f}, {0.47f, 0.5f}, {0.5f, 0.44f}});
}

void Sandworm(VectorIcon& icon) {
  const Color sand{0.82f, 0.64f, 0.38f, 1}, ring{0.58f, 0.4f, 0.24f, 1};
  icon.SetColor(Color(0.55f, 0.42f, 0.3f, 1))
      .Polygon({{0.02f, 0.04f}, {0.98f, 0.04f}, {0.98f, 0.2f}, {0.02f, 0.2f}});
  // The left end of the half circle is at x 0.5 - 0.3 = 0.2, the x of the head disc below it;
  // moving the arc means moving the head and the rings.
  icon.SetColor(sand).Arc({0.5f, 0.4f}, 0.3f, 0, 180, 0.2f);
  icon.SetColor(ring)
      .Line({0.6f, 0.7f}, {0.67f, 0.58f}, 0.04f)
      .Line({0.75f, 0.52f}, {0.88f, 0.48f}, 0.04f)
      .Line({0.4f, 0.7f}, {0.34f, 0.58f}, 0.04f);
  // The head diving back in, jaws spread.
  icon.SetColor(sand).Disc({0.2f, 0.3f}, 0.11f);
  icon.SetColor(Color(0.42f, 0.26f, 0.18f, 1))
      .Polygon({{0.1f, 0.26f}, {0.04f, 0.1f}, {0.16f, 0.2f}})
      .Polygon({{0.3f, 0.26f}, {0.36f, 0.1f}, {0.24f, 0.2f}});
  icon.SetColor(Color(0.7f, 0.56f, 0.42f, 1))
      .Disc({0.12f, 0.22f}, 0.05f)
      .Disc({0.86f, 0.22f}, 0.06f)
      .Disc({0.72f, 0.2f}, 0.04f);
}

void Tentacles(VectorIcon& icon) {
  const Color purple{0.46f, 0.18f, 0.5f, 1}, pink{0.9f, 0.55f, 0.68f, 1};
  icon.SetColor(purple)
      .Polyline({{0.22f, 0.76f}, {0.18f, 0.5f}, {0.08f, 0.32f}, {0.14f, 0.16f}}, 0.09f)
      .Polyline({{0.5f, 0.76f}, {0.52f, 0.46f}, {0.44f, 0.24f}, {0.5f, 0.08f}}, 0.1f)
      .Polyline({{0.78f, 0.76f}, {0.84f, 0.52f}, {0.94f, 0.36f}, {0.86f, 0.2f}}, 0.09f);
  icon.SetColor(pink)
      .Disc({0.15f, 0.42f}, 0.025f)
      .Disc({0.49f, 0.36f}, 0.025f)
      .Disc({0.88f, 0.44f}, 0.025f);
  // Painted after the tentacles to cover their upper ends: the start point (0.22, 0.76) lies about
  // 0.11 from the centre of the first disc, within its radius of 0.14.
  icon.SetColor(Color(0.18f, 0.12f, 0.26f, 1))
      .Disc({0.3f, 0.84f}, 0.14f)
      .Disc({0.52f, 0.88f}, 0.15f)
      .Disc({0.72f, 0.83f}, 0.13f);
  icon.SetColor(Color(0.85f, 0.35f, 1, 1))
      .Polygon({{0.22f, 0.74f}, {0.78f, 0.74f}, {0.72f, 0.7f}, {0.28f, 0.7f}});
}

}  // namespace

// Names match exactly, case included. An unknown name returns false before anything is drawn, so
// `icon` stays as it was.
bool DrawCreatureIcon(const std::string& name, VectorIcon& icon) {
  if (name == "monster")
    Monster(icon);
  else if (name == "sandworm")
    Sandworm(icon);
  else if (name == "tentacles")
    Tentacles(icon);
  else
    return false;
  return true;
}

}  // namespace rubble
