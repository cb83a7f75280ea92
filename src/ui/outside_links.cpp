/*
 * Finds the address of each outside link once and keeps it. The first Address call runs Load,
 * which reads the links file, lets environment variables override it and empties what can't be
 * opened; later calls use the cache until Reload drops it.
 */
#include "ui/outside_links.h"

#include <array>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "platform/application.h"
#include "platform/log.h"
#include "platform/preferences.h"

namespace rubble {
namespace {
struct LinkInfo {
  const char* env;
  const char* key;
};
// The order must follow the Link enum, whose values index this table and the cache.
constexpr std::array<LinkInfo, OutsideLinks::Count> kLinks{{{"RUBBLE_URL_PRIVACY", "privacy"},
                                                            {"RUBBLE_URL_TWITTER", "twitter"},
                                                            {"RUBBLE_URL_DISCORD", "discord"},
                                                            {"RUBBLE_URL_YOUTUBE", "youtube"}}};
std::optional<std::array<std::string, OutsideLinks::Count>> gCache;

constexpr std::size_t kMaxLinksFile = 64 * 1024;

// Lines "key=address"; a line ending in "\r\n" (a file saved on Windows)
// reads like one ending in "\n".
void ReadLinksFile(const std::filesystem::path& path,
                   std::array<std::string, OutsideLinks::Count>& out) {
  std::string text;
  FileRead read = ReadSmallFile(path, kMaxLinksFile, text);
  if (read == FileRead::Missing) return;
  if (read != FileRead::Ok) {
    Log::Warning("the links file is ignored: it is not a readable file of at most 64 KB");
    return;
  }
  std::stringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto eq = line.find('=');
    // Lines without "=" are skipped, which leaves room for blank lines and remarks.
    if (eq == std::string::npos) continue;
    // The key must match exactly, with no spaces trimmed. Only the first "=" splits, so
    // "twitter=a=b" yields "a=b", and a repeated key takes its last line.
    for (size_t i = 0; i < kLinks.size(); ++i)
      if (line.compare(0, eq, kLinks[i].key) == 0) out[i] = line.substr(eq + 1);
  }
}

std::array<std::string, OutsideLinks::Count> Load() {
  std::array<std::string, OutsideLinks::Count> out{};
  if (PreferenceStore* store = PreferenceStore::Current())
    ReadLinksFile(store->Directory() / "links", out);
  // Runs after the file so that the environment wins; a variable set to nothing clears the file's
  // address.
  for (size_t i = 0; i < kLinks.size(); ++i)
    if (const char* v = std::getenv(kLinks[i].env)) out[i] = v;
  // A link that could not be opened has no button rather than one that refuses.
  for (size_t i = 0; i < kLinks.size(); ++i)
    if (!out[i].empty() && !Application::IsOpenableURL(out[i])) {
      Log::Warning(std::string("the ") + kLinks[i].key +
                   " link is not an http or https address without spaces or control "
                   "characters; it has no button");
      out[i].clear();
    }
  return out;
}
}  // namespace

std::string OutsideLinks::Address(Link link) {
  // A changed file or variable is not noticed until Reload empties the cache.
  if (!gCache) gCache = Load();
  return (*gCache)[static_cast<size_t>(link)];
}

bool OutsideLinks::Open(Link link) {
  // An empty address returns false without asking the platform to open anything.
  std::string url = Address(link);
  return !url.empty() && Application::OpenURL(url);
}

void OutsideLinks::Reload() {
  gCache.reset();
}

}  // namespace rubble
