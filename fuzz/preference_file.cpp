// Feeds arbitrary bytes to the preference store as its file. Whatever it
// keeps must save and read back to the same values, and integer reads in a
// range must give a value in that range.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log.h"
#include "platform/preferences.h"

namespace {
std::filesystem::path gDirectory;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static std::string directory =
      (std::filesystem::temp_directory_path() / "rubble-fuzz-prefs-XXXXXX").string();
  if (mkdtemp(directory.data()) == nullptr) abort();
  gDirectory = directory;
  rubble::Log::SetSink([](rubble::LogLevel, std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::error_code ec;
  for (auto& entry : std::filesystem::directory_iterator(gDirectory, ec))
    std::filesystem::remove_all(entry.path(), ec);
  {
    std::ofstream out(gDirectory / "preferences.json", std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  rubble::PreferenceStore store(gDirectory);
  for (const char* key : {"City", "Weather", "Background", "Resolution"}) {
    int v = store.GetIntInRange(key, 0, 14, 0);
    if (v < 0 || v > 14) abort();
  }
  if (!store.Save()) abort();
  rubble::PreferenceStore again(gDirectory);
  // The saved file holds exactly what the store held: saving it again gives the same bytes.
  std::ifstream first(store.FilePath(), std::ios::binary);
  std::string a((std::istreambuf_iterator<char>(first)), {});
  if (!again.Save()) abort();
  std::ifstream second(again.FilePath(), std::ios::binary);
  std::string b((std::istreambuf_iterator<char>(second)), {});
  if (a != b) abort();
  return 0;
}
