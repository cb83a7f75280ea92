/*
 * Finds the prefix by trying the environment, then the config file, then the built-in default, and
 * caches the first usable answer. A rejected source warns and lets the next one be tried, while an
 * absent source is passed over silently.
 */
#include "game/save_key_prefix.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/log.h"
#include "platform/preferences.h"

namespace rubble {
namespace {
// Kept inside a function so that it is constructed on first use, even if that happens during
// static initialisation. The reference lets Current fill the value and Reload clear it.
std::optional<std::string>& Resolved() {
  static std::optional<std::string> prefix;
  return prefix;
}

std::optional<std::string> FromEnvironment() {
  const char* value = std::getenv(SaveKeyPrefix::EnvironmentVariable);
  if (value == nullptr) return std::nullopt;
  // A variable that is set but empty fails this test, with 0 characters instead of 10, and so gets
  // the warning.
  if (SaveKeyPrefix::IsValid(value)) return std::string(value);
  Log::Warning(std::string(SaveKeyPrefix::EnvironmentVariable) +
               " is ignored: it must be exactly 10 printable ASCII characters");
  return std::nullopt;
}

std::optional<std::string> FromConfigFile() {
  const PreferenceStore* store = PreferenceStore::Current();
  // Without a current store there is no directory to look in.
  if (store == nullptr) return std::nullopt;
  // Only the first line counts, so a file written with a final newline works.
  std::string line;
  FileRead read = ReadFirstLine(store->Directory() / SaveKeyPrefix::FileName, 64 * 1024, line);
  if (read == FileRead::Missing) return std::nullopt;
  // A read that ended in some other way than Ok or Missing falls through to the warning, just like
  // an invalid line.
  if (read == FileRead::Ok && SaveKeyPrefix::IsValid(line)) return line;
  Log::Warning(std::string("the ") + SaveKeyPrefix::FileName +
               " file is ignored: it must hold exactly 10 printable ASCII characters");
  return std::nullopt;
}
}  // namespace

const std::string& SaveKeyPrefix::Current() {
  auto& prefix = Resolved();
  if (!prefix) {
    prefix = FromEnvironment();
    if (!prefix) prefix = FromConfigFile();
    if (!prefix) prefix = std::string(Default);
  }
  // The reference points into the cached value, so it must not be held across a call to Reload.
  return *prefix;
}

void SaveKeyPrefix::Reload() {
  Resolved().reset();
}

bool SaveKeyPrefix::IsValid(std::string_view text) {
  if (text.size() != Length) return false;
  for (char c : text)
    if (c < ' ' || c > '~') return false;
  // Bytes above 127 are rejected on every platform: they are below ' ' where char is signed and
  // above '~' where it is unsigned.
  return true;
}

}  // namespace rubble
