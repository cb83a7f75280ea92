// Feeds arbitrary bytes to the small files of the config directory that the
// game reads as settings: the outside links ("links") and the saved-data pass
// phrase prefix ("save-key-prefix"). A link that is kept can be opened; the
// prefix in use is always ten printable characters.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/save_key_prefix.h"
#include "platform/application.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "ui/outside_links.h"

namespace {
rubble::PreferenceStore* gStore = nullptr;

void Write(const char* name, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(gStore->Directory() / name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static std::string directory =
      (std::filesystem::temp_directory_path() / "rubble-fuzz-config-XXXXXX").string();
  if (mkdtemp(directory.data()) == nullptr) abort();
  static rubble::PreferenceStore store(directory);
  gStore = &store;
  rubble::PreferenceStore::SetCurrent(gStore);
  rubble::Log::SetSink([](rubble::LogLevel, std::string_view) {});
  for (const char* v : {"RUBBLE_URL_PRIVACY", "RUBBLE_URL_TWITTER", "RUBBLE_URL_DISCORD",
                        "RUBBLE_URL_YOUTUBE", "RUBBLE_SAVE_KEY_PREFIX"})
    unsetenv(v);
  rubble::Application::SetURLOpener([](const std::string&) { return true; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Write("links", data, size);
  rubble::OutsideLinks::Reload();
  for (int link = 0; link < rubble::OutsideLinks::Count; ++link) {
    auto which = static_cast<rubble::OutsideLinks::Link>(link);
    std::string address = rubble::OutsideLinks::Address(which);
    if (!address.empty() && !rubble::Application::IsOpenableURL(address)) abort();
    if (!address.empty() && !rubble::OutsideLinks::Open(which)) abort();
  }

  Write(rubble::SaveKeyPrefix::FileName, data, size);
  rubble::SaveKeyPrefix::Reload();
  if (!rubble::SaveKeyPrefix::IsValid(rubble::SaveKeyPrefix::Current())) abort();
  return 0;
}
