#pragma once
#include <string>
#include <string_view>

namespace rubble {

// The fixed first part of the saved data's pass phrase (the device identifier
// follows it). It is a setting so that a build can use its own: the
// environment variable RUBBLE_SAVE_KEY_PREFIX, else the first line of the
// file "save-key-prefix" in the config directory, else `Default`. A value
// that is not exactly ten printable ASCII characters is ignored with a
// warning. Changing it makes earlier saves unreadable (they load as defaults).
// The value itself is never logged.
class SaveKeyPrefix {
 public:
  SaveKeyPrefix() = delete;

  static constexpr std::size_t Length = 10;
  static constexpr std::string_view Default = "Rb7!kQ2#pZ";
  static constexpr const char* EnvironmentVariable = "RUBBLE_SAVE_KEY_PREFIX";
  static constexpr const char* FileName = "save-key-prefix";

  // Resolved on first use and kept for the run.
  static const std::string& Current();
  // Forgets the resolved value, so the next use reads the sources again (tests and tools).
  static void Reload();
  // Exactly `Length` characters, each from ' ' to '~'.
  static bool IsValid(std::string_view text);
};

}  // namespace rubble
