/*
 * Turns icon and weapon names into sprites and captions. WeaponIcon lower-cases a weapon's name
 * and hands it to MenuIcon, which looks in a cache and calls Draw on the first request for that
 * name. Draw paints the names it knows itself, then offers the rest to the other icon sets one
 * after another, and ends with a placeholder if they all refuse. WeaponLabel is separate and
 * concerns just the text shown for a weapon.
 */
#include "content/ui/weapon_icons.h"

#include <cmath>
#include <map>

#include "content/ui/icon_sets.h"

#include "platform/text.h"
#include "platform/ui.h"

namespace rubble {
namespace {
using namespace icons;

// Shapes use coordinates from 0 to 1 with y pointing up, and later shapes cover earlier ones, so
// the order of the calls is part of the picture. The sets tried at the end follow the same
// convention.
std::shared_ptr<Sprite> Draw(const std::string& name) {
  VectorIcon icon(128);
  if (name == "bomb") {
    icon.SetColor(kInk).Disc({0.45f, 0.42f}, 0.3f);
    icon.SetColor(kInk).Line({0.62f, 0.62f}, {0.7f, 0.72f}, 0.09f);
    icon.SetColor(kFire).Disc({0.76f, 0.8f}, 0.07f);
    icon.SetColor(kYellow).Disc({0.76f, 0.8f}, 0.035f);
    icon.SetColor(kWhite).Disc({0.35f, 0.52f}, 0.06f);
  } else if (name == "nuke") {
    icon.SetColor(kYellow).Disc({0.5f, 0.5f}, 0.42f);
    icon.SetColor(kInk).Disc({0.5f, 0.5f}, 0.08f);
    for (float a : {90.0f, 210.0f, 330.0f}) {
      float r0 = 0.13f, r1 = 0.36f;
      // Each blade spans 30 degrees to either side of its axis, so three 60 degree blades leave
      // equal gaps. For a = 90 the corners lie at 60 and 120 degrees, the first outer one at about
      // (0.68, 0.81). The inner radius 0.13 exceeds the hub's 0.08, which keeps a yellow ring
      // between them.
      float a0 = (a - 30) * Mathf::Deg2Rad, a1 = (a + 30) * Mathf::Deg2Rad;
      icon.SetColor(kInk).Polygon({{0.5f + r0 * std::cos(a0), 0.5f + r0 * std::sin(a0)},
                                   {0.5f + r1 * std::cos(a0), 0.5f + r1 * std::sin(a0)},
                                   {0.5f + r1 * std::cos(a1), 0.5f + r1 * std::sin(a1)},
                                   {0.5f + r0 * std::cos(a1), 0.5f + r0 * std::sin(a1)}});
    }
  } else if (name == "meteor") {
    icon.SetColor(kFire).Polygon({{0.18f, 0.95f}, {0.62f, 0.52f}, {0.42f, 0.38f}});
    icon.SetColor(kYellow).Polygon({{0.32f, 0.88f}, {0.6f, 0.55f}, {0.48f, 0.45f}});
    // The rock comes after both flame polygons because it covers their wide ends, leaving a tail
    // that seems to stream from behind it.
    icon.SetColor(Color(0.42f, 0.3f, 0.24f, 1)).Disc({0.6f, 0.36f}, 0.22f);
    icon.SetColor(Color(0.3f, 0.2f, 0.16f, 1))
        .Disc({0.55f, 0.3f}, 0.06f)
        .Disc({0.68f, 0.42f}, 0.04f);
  } else if (name == "missile") {
    icon.SetColor(kWhite).Line({0.22f, 0.22f}, {0.72f, 0.72f}, 0.14f);
    icon.SetColor(kRed).Polygon({{0.66f, 0.78f}, {0.86f, 0.86f}, {0.78f, 0.66f}});
    // The two fins are mirror images across the diagonal the body lies on: (0.18, 0.34) here,
    // (0.34, 0.18) below.
    icon.SetColor(kInk).Polygon({{0.18f, 0.34f}, {0.3f, 0.3f}, {0.1f, 0.1f}});
    icon.SetColor(kInk).Polygon({{0.34f, 0.18f}, {0.3f, 0.3f}, {0.1f, 0.1f}});
    icon.SetColor(kFire).Disc({0.16f, 0.16f}, 0.06f);
  } else if (name == "earthquake") {
    const Color soil{0.55f, 0.38f, 0.24f, 1};
    icon.SetColor(soil).Polygon({{0.06f, 0.1f},
                                 {0.46f, 0.1f},
                                 {0.4f, 0.26f},
                                 {0.5f, 0.36f},
                                 {0.42f, 0.46f},
                                 {0.06f, 0.46f}});
    // The jagged edge faces that of the left half without touching it, and the gap is the crack.
    // This half's top is at 0.4 against 0.46, so the ground looks shifted.
    icon.SetColor(soil).Polygon(
        {{0.56f, 0.1f}, {0.94f, 0.1f}, {0.94f, 0.4f}, {0.5f, 0.4f}, {0.58f, 0.32f}, {0.5f, 0.24f}});
    icon.SetColor(kWhite).Polygon({{0.16f, 0.46f}, {0.36f, 0.5f}, {0.3f, 0.84f}, {0.1f, 0.8f}});
    icon.SetColor(kInk).Polygon({{0.18f, 0.62f}, {0.26f, 0.63f}, {0.25f, 0.7f}, {0.17f, 0.69f}});
    icon.SetColor(kWhite).Polygon({{0.62f, 0.4f}, {0.86f, 0.4f}, {0.86f, 0.7f}, {0.62f, 0.7f}});
    icon.SetColor(kYellow)
        .Line({0.72f, 0.8f}, {0.8f, 0.9f}, 0.05f)
        .Line({0.86f, 0.78f}, {0.95f, 0.86f}, 0.05f)
        .Line({0.04f, 0.88f}, {0.1f, 0.96f}, 0.05f);
  } else if (name == "lightning") {
    icon.SetColor(Color(0.72f, 0.75f, 0.82f, 1))
        .Disc({0.34f, 0.8f}, 0.16f)
        .Disc({0.56f, 0.84f}, 0.18f)
        .Disc({0.74f, 0.76f}, 0.13f);
    icon.SetColor(kYellow).Polygon({{0.5f, 0.72f},
                                    {0.66f, 0.72f},
                                    {0.56f, 0.5f},
                                    {0.68f, 0.5f},
                                    {0.36f, 0.06f},
                                    {0.46f, 0.4f},
                                    {0.34f, 0.4f}});
  } else if (name == "hurricane") {
    const Color storm{0.55f, 0.8f, 0.95f, 1};
    // Both rings leave two 40 degree openings, the outer at 0 and 180 degrees, the inner a quarter
    // turn further at 90 and 270. The last arc ends at 430, which is 70 degrees after a full turn,
    // so that its end stays greater than its start.
    icon.SetColor(storm)
        .Arc({0.5f, 0.5f}, 0.38f, 20, 160, 0.08f)
        .Arc({0.5f, 0.5f}, 0.38f, 200, 340, 0.08f)
        .Arc({0.5f, 0.5f}, 0.24f, 110, 250, 0.08f)
        .Arc({0.5f, 0.5f}, 0.24f, 290, 430, 0.08f);
    icon.SetColor(kWhite).Disc({0.5f, 0.5f}, 0.09f);
  } else if (name == "tornado") {
    const Color funnel{0.7f, 0.72f, 0.76f, 1};
    // The bars shrink from 0.76 to 0.06 in length on the way down and get thinner, while their
    // centres sway slightly around 0.5.
    icon.SetColor(funnel)
        .Line({0.12f, 0.88f}, {0.88f, 0.88f}, 0.09f)
        .Line({0.2f, 0.72f}, {0.76f, 0.72f}, 0.08f)
        .Line({0.32f, 0.56f}, {0.72f, 0.56f}, 0.08f)
        .Line({0.38f, 0.41f}, {0.62f, 0.41f}, 0.07f)
        .Line({0.44f, 0.27f}, {0.6f, 0.27f}, 0.06f)
        .Line({0.48f, 0.14f}, {0.54f, 0.14f}, 0.05f);
    icon.SetColor(Color(0.55f, 0.42f, 0.3f, 1))
        .Disc({0.3f, 0.12f}, 0.05f)
        .Disc({0.7f, 0.1f}, 0.04f);
  } else if (name == "tsunami") {
    const Color sea{0.15f, 0.5f, 0.85f, 1};
    icon.SetColor(sea).Polygon({{0.04f, 0.08f}, {0.96f, 0.08f}, {0.96f, 0.3f}, {0.04f, 0.3f}});
    icon.SetColor(sea).Disc({0.5f, 0.5f}, 0.36f);
    icon.SetColor(kWhite).Disc({0.62f, 0.6f}, 0.2f);
    // Covers most of the white disc with sea colour, shifted right and down, so that a crescent of
    // foam remains at the upper left.
    icon.SetColor(sea).Disc({0.68f, 0.54f}, 0.14f);
    icon.SetColor(kWhite).Arc({0.5f, 0.5f}, 0.36f, 40, 150, 0.06f);
  } else if (name == "weather") {
    icon.SetColor(kYellow).Disc({0.38f, 0.62f}, 0.2f);
    icon.SetColor(kWhite)
        .Disc({0.5f, 0.4f}, 0.16f)
        .Disc({0.68f, 0.44f}, 0.14f)
        .Disc({0.34f, 0.36f}, 0.12f);
    // Gives the cloud a flat base. It spans the outer edges of the discs, 0.34 - 0.12 = 0.22 to
    // 0.68 + 0.14 = 0.82, and starts at 0.24, where the lowest of them end.
    icon.SetColor(kWhite).Polygon({{0.22f, 0.24f}, {0.82f, 0.24f}, {0.82f, 0.38f}, {0.22f, 0.38f}});
  } else if (name == "background") {
    icon.SetColor(kWhite).Polyline({{0.12f, 0.2f}, {0.88f, 0.2f}, {0.88f, 0.8f}, {0.12f, 0.8f}},
                                   0.06f, true);
    icon.SetColor(kWhite).Polygon(
        {{0.16f, 0.24f}, {0.42f, 0.58f}, {0.6f, 0.36f}, {0.7f, 0.48f}, {0.84f, 0.24f}});
    icon.SetColor(kYellow).Disc({0.68f, 0.66f}, 0.07f);
  } else if (name == "city") {
    // A skyline on a street: a block, a tower with its mast and windows, a
    // gabled house and a low shop, touching at the street.
    auto box = [&icon](float x0, float y0, float x1, float y1) {
      // Sets no colour, so a box takes the last SetColor: white for the buildings, ink for the
      // windows and the door.
      icon.Polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
    };
    icon.SetColor(kWhite);
    box(0.06f, 0.1f, 0.94f, 0.16f);
    box(0.1f, 0.16f, 0.3f, 0.52f);
    box(0.34f, 0.16f, 0.56f, 0.8f);
    icon.Line({0.45f, 0.8f}, {0.45f, 0.94f}, 0.035f);
    icon.Polygon({{0.6f, 0.16f}, {0.8f, 0.16f}, {0.8f, 0.44f}, {0.7f, 0.58f}, {0.6f, 0.44f}});
    box(0.82f, 0.16f, 0.92f, 0.34f);
    icon.SetColor(kInk);
    // Three rows of two windows, with x and y as their lower left corners; the right column ends
    // at 0.52, inside the tower's edge at 0.56.
    for (float y : {0.66f, 0.52f, 0.38f})
      for (float x : {0.39f, 0.47f}) box(x, y, x + 0.05f, y + 0.07f);
    box(0.15f, 0.38f, 0.25f, 0.44f);
    box(0.67f, 0.16f, 0.73f, 0.3f);
  } else if (name == "sound-on" || name == "sound-off") {
    // Both sound icons share this speaker, so they differ just in the waves or the cross to its
    // right.
    icon.SetColor(kWhite).Polygon(
        {{0.14f, 0.38f}, {0.3f, 0.38f}, {0.5f, 0.2f}, {0.5f, 0.8f}, {0.3f, 0.62f}, {0.14f, 0.62f}});
    if (name == "sound-on") {
      icon.SetColor(kWhite)
          .Arc({0.5f, 0.5f}, 0.16f, -45, 45, 0.06f)
          .Arc({0.5f, 0.5f}, 0.3f, -45, 45, 0.06f);
    } else {
      icon.SetColor(kRed)
          .Line({0.6f, 0.35f}, {0.86f, 0.65f}, 0.07f)
          .Line({0.6f, 0.65f}, {0.86f, 0.35f}, 0.07f);
    }
  } else if (name == "quality") {
    icon.SetColor(kWhite).Arc({0.5f, 0.5f}, 0.28f, 0, 360, 0.1f);
    icon.SetColor(kWhite).Disc({0.5f, 0.5f}, 0.1f);
  } else if (name == "quit") {
    icon.SetColor(kWhite)
        .Line({0.28f, 0.28f}, {0.72f, 0.72f}, 0.1f)
        .Line({0.28f, 0.72f}, {0.72f, 0.28f}, 0.1f);
  } else if (name == "customise") {
    icon.SetColor(kWhite).Disc({0.5f, 0.5f}, 0.42f);
    icon.SetColor(kInk)
        .Line({0.3f, 0.7f}, {0.7f, 0.7f}, 0.08f)
        .Line({0.3f, 0.5f}, {0.7f, 0.5f}, 0.08f)
        .Line({0.3f, 0.3f}, {0.7f, 0.3f}, 0.08f);
    // The knobs share their y with the slider lines and are painted over them.
    icon.SetColor(kFire)
        .Disc({0.42f, 0.7f}, 0.08f)
        .Disc({0.6f, 0.5f}, 0.08f)
        .Disc({0.36f, 0.3f}, 0.08f);
  } else if (name == "link") {
    icon.SetColor(kWhite)
        .Arc({0.4f, 0.6f}, 0.16f, 0, 360, 0.07f)
        .Arc({0.6f, 0.4f}, 0.16f, 0, 360, 0.07f);
  } else if (!DrawStrikeIcon(name, icon) && !DrawCosmicIcon(name, icon) &&
             !DrawComfortIcon(name, icon) && !DrawCreatureIcon(name, icon) &&
             !DrawPropIcon(name, icon)) {
    // Reached when all five sets returned false. The && stops at the first set that draws, so with
    // a name in two sets the earlier one wins. A set that drew something and still returned false
    // would leave its shapes under this ring.
    icon.SetColor(kWhite).Arc({0.5f, 0.5f}, 0.32f, 0, 360, 0.07f).Disc({0.5f, 0.5f}, 0.08f);
  }
  return icon.Bake("icon." + name);
}
}  // namespace

// The first request for a name inserts an empty slot and fills it, and later ones return the same
// sprite. The static cache keeps a reference, so sprites stay alive when their users are gone.
// Keys are case sensitive, and names Draw doesn't know are cached with the placeholder.
std::shared_ptr<Sprite> MenuIcon(const std::string& name) {
  static std::map<std::string, std::shared_ptr<Sprite>> cache;
  auto& slot = cache[name];
  if (!slot) slot = Draw(name);
  return slot;
}

std::string WeaponLabel(const std::string& weaponName) {
  static const std::map<std::string, std::string> labels = {
      {"blackhole", "Black hole"}, {"antimatterexplosion", "Antimatter"}, {"particlebeam", "Beam"},
      {"gravitybeam", "Gravity"},  {"earthquake", "Earthquake"},
  };
  // The lookup ignores case but the fallback keeps the name as given: "BlackHole" becomes "Black
  // hole", while "Nuke" stays "Nuke".
  auto it = labels.find(ToLowerAscii(weaponName));
  return it != labels.end() ? it->second : weaponName;
}

// Icon names are lower case, so "Nuke" has to become "nuke" to be found, and both spellings then
// share one cached sprite.
std::shared_ptr<Sprite> WeaponIcon(const std::string& weaponName) {
  return MenuIcon(ToLowerAscii(weaponName));
}

}  // namespace rubble
