/*
 * Returns the first non-empty candidate as a path, without creating it or checking that it exists.
 */
#include "platform/preferences/config_directory.h"

#include <cstdlib>

namespace rubble {

std::filesystem::path ResolveConfigDirectory(const std::string& commandLineOverride) {
  if (!commandLineOverride.empty()) return commandLineOverride;
  // A variable set to an empty string counts as unset, so the search goes on.
  if (const char* env = std::getenv("RUBBLE_CONFIG_DIR"); env && *env) return env;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "rubble";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".config" / "rubble";
  return std::filesystem::current_path() / ".rubble";
}

}  // namespace rubble
