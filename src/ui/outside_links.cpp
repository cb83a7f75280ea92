#include "ui/outside_links.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "platform/application.h"
#include "platform/preferences.h"

namespace rubble {
namespace {
struct LinkInfo {
  const char* env;
  const char* key;
};
constexpr std::array<LinkInfo, OutsideLinks::Count> kLinks{{{"RUBBLE_URL_PRIVACY", "privacy"},
                                                            {"RUBBLE_URL_TWITTER", "twitter"},
                                                            {"RUBBLE_URL_DISCORD", "discord"},
                                                            {"RUBBLE_URL_YOUTUBE", "youtube"}}};
std::optional<std::array<std::string, OutsideLinks::Count>> gCache;

std::array<std::string, OutsideLinks::Count> Load() {
  std::array<std::string, OutsideLinks::Count> out{};
  if (PreferenceStore* store = PreferenceStore::Current()) {
    std::ifstream in(store->Directory() / "links");
    std::string line;
    while (std::getline(in, line)) {
      auto eq = line.find('=');
      if (eq == std::string::npos) continue;
      for (size_t i = 0; i < kLinks.size(); ++i)
        if (line.substr(0, eq) == kLinks[i].key) out[i] = line.substr(eq + 1);
    }
  }
  for (size_t i = 0; i < kLinks.size(); ++i)
    if (const char* v = std::getenv(kLinks[i].env)) out[i] = v;
  return out;
}
}  // namespace

std::string OutsideLinks::Address(Link link) {
  if (!gCache) gCache = Load();
  return (*gCache)[static_cast<size_t>(link)];
}

bool OutsideLinks::Open(Link link) {
  std::string url = Address(link);
  return !url.empty() && Application::OpenURL(url);
}

void OutsideLinks::Reload() {
  gCache.reset();
}

}  // namespace rubble
