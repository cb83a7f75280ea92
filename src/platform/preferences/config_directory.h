#pragma once
#include <filesystem>
#include <string>

namespace rubble {

// Where the player's files live: the override (from --config-dir) if given,
// else $RUBBLE_CONFIG_DIR, else $XDG_CONFIG_HOME/rubble, else ~/.config/rubble.
std::filesystem::path ResolveConfigDirectory(const std::string& commandLineOverride = "");

}  // namespace rubble
