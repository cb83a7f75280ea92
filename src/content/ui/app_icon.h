#pragma once
#include <string>

#include "platform/ui/vector_icon.h"

namespace rubble {

// The game's own icon for desktops and launchers: a skyline under a dusk
// sky, its tallest tower breaking apart in a blast.
VectorIcon DrawAppIcon(int sizePx);

// Writes the icon as PNG files "<dir>/<size>x<size>/apps/<name>.png", the
// layout of a desktop icon theme, for the sizes desktops ask for (48 to 512).
// False, with `error` set, if any write fails.
bool WriteAppIcons(const std::string& dir, const std::string& name, std::string& error);

}  // namespace rubble
