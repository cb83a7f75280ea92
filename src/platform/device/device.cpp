/*
 * Finds an identifier for the machine on first request and keeps it in memory for later calls,
 * next to a settable shader level. The lookup tries the system's machine-id files, then the config
 * directory, and last makes a random id. The config directory therefore has to be set before the
 * first request, as a remembered id skips the lookup.
 */
#include "platform/device/device.h"

#include <openssl/rand.h>

#include <fstream>
#include <optional>

#include "platform/log/log.h"
#include "platform/preferences/file_io.h"

namespace rubble {
namespace {
std::optional<std::string> gId;
std::filesystem::path gConfigDir;
int gShaderLevel = 35;  // the ES 3.0 renderer

// An unreadable file and a blank one both give an empty string, which sends the caller on to its
// next source.
std::string ReadIdentifier(const std::filesystem::path& p) {
  std::string line;
  if (ReadFirstLine(p, 4096, line) != FileRead::Ok) return "";
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

std::string RandomHexId() {
  unsigned char bytes[16];
  if (RAND_bytes(bytes, sizeof bytes) != 1) {
    std::ifstream urandom("/dev/urandom", std::ios::binary);
    urandom.read(reinterpret_cast<char*>(bytes), sizeof bytes);
  }
  static const char* hex = "0123456789abcdef";
  std::string s;
  for (unsigned char b : bytes) {
    // High half first: 0x3f becomes "3f", and 16 bytes make 32 digits.
    s += hex[b >> 4];
    s += hex[b & 15];
  }
  return s;
}
}  // namespace

std::string Device::UniqueIdentifier() {
  if (gId) return *gId;
  for (const char* p : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    std::string id = ReadIdentifier(p);
    if (!id.empty()) return *(gId = id);
  }
  if (!gConfigDir.empty()) {
    auto file = gConfigDir / "device-id";
    std::string id = ReadIdentifier(file);
    if (id.empty()) {
      id = RandomHexId();
      std::error_code ec;
      std::filesystem::create_directories(gConfigDir, ec);
      // Saves are enciphered with it: one that is not kept makes them unreadable next run.
      if (!WriteFileAtomically(file, id + "\n"))
        Log::Warning("could not keep the device identifier in " + file.string() +
                     "; saved settings will not be readable after this run");
    }
    return *(gId = id);
  }
  // With no config directory there is nowhere to keep the id, so it lasts for this run only.
  return *(gId = RandomHexId());
}

void Device::SetUniqueIdentifier(std::string id) {
  gId = std::move(id);
}
void Device::SetConfigDirectory(std::filesystem::path dir) {
  gConfigDir = std::move(dir);
}
int Device::GraphicsShaderLevel() {
  return gShaderLevel;
}
void Device::SetGraphicsShaderLevel(int level) {
  gShaderLevel = level;
}

}  // namespace rubble
