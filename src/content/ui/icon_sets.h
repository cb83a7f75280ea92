#pragma once
#include <string>

#include "platform/math.h"

namespace rubble {

class VectorIcon;

// The icons' shared colours.
namespace icons {
inline const Color kInk{0.12f, 0.13f, 0.16f, 1};
inline const Color kWhite{1, 1, 1, 1};
inline const Color kFire{1, 0.55f, 0.1f, 1};
inline const Color kYellow{1, 0.84f, 0.2f, 1};
inline const Color kRed{0.9f, 0.2f, 0.15f, 1};
}  // namespace icons

// Icon sets drawn outside weapon_icons.cpp, each its own file: true when the
// set knows `name` and has drawn it into `icon` (128 px, y up, 0..1 units).
bool DrawStrikeIcon(const std::string& name, VectorIcon& icon);
bool DrawCosmicIcon(const std::string& name, VectorIcon& icon);
bool DrawComfortIcon(const std::string& name, VectorIcon& icon);
bool DrawCreatureIcon(const std::string& name, VectorIcon& icon);
bool DrawPropIcon(const std::string& name, VectorIcon& icon);

}  // namespace rubble
