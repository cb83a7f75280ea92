/*
 * Encodes RGBA pixels as PNG and chooses where screenshots go. WritePng encodes into memory and
 * then hands the bytes to the atomic file writer. NewScreenshotPath joins a local-time name to the
 * folder from PicturesDirectory, which tries several places in turn.
 */
#include "platform/render/screenshot.h"

#include <stb_image_write.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <sstream>
#include <system_error>

#include "platform/preferences/config_directory.h"
#include "platform/preferences/file_io.h"

namespace rubble {

bool WritePng(const std::string& path, const std::vector<unsigned char>& rgba, int width,
              int height, std::string* error) {
  // The sizes are widened before multiplying so that a large picture cannot overflow int; 1920 by
  // 1080 needs 8,294,400 bytes.
  if (width <= 0 || height <= 0 ||
      rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    if (error) *error = "no picture to write";
    return false;
  }
  // stb's own file writer ignores failed writes, so it only encodes here.
  std::string png;
  // The encoder may deliver its output in several pieces, so each is added to the string's end.
  auto append = [](void* out, void* data, int size) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data),
                                           static_cast<size_t>(size));
  };
  if (stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4) == 0) {
    if (error) *error = "the picture could not be encoded";
    return false;
  }
  return WriteFileAtomically(path, png, error, 0644);
}

namespace {
// The pictures folder named in the user's user-dirs.dirs, as the desktop's
// own tools write it: XDG_PICTURES_DIR="$HOME/Pictures" or an absolute path.
std::optional<std::filesystem::path> UserDirsPictures(const char* home) {
  std::filesystem::path file;
  // A variable that is set but empty counts as unset.
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
    file = std::filesystem::path(config) / "user-dirs.dirs";
  else if (home && *home)
    file = std::filesystem::path(home) / ".config" / "user-dirs.dirs";
  else
    return std::nullopt;
  std::string text;
  if (ReadSmallFile(file, 64 * 1024, text) != FileRead::Ok) return std::nullopt;
  std::istringstream in(text);
  const std::string key = "XDG_PICTURES_DIR=\"";
  for (std::string line; std::getline(in, line);) {
    // rfind with position 0 tests only the start of the line, so commented-out or indented entries
    // do not match. The first line that matches decides the result.
    if (line.rfind(key, 0) != 0) continue;
    auto end = line.find('"', key.size());
    if (end == std::string::npos) return std::nullopt;
    std::string value = line.substr(key.size(), end - key.size());
    if (value.rfind("$HOME", 0) == 0) {
      if (!home || !*home) return std::nullopt;
      // Dropping the five characters of "$HOME" turns "$HOME/Pictures" into "/home/me/Pictures"
      // when home is "/home/me".
      value = std::string(home) + value.substr(5);
    }
    // "$HOME/" alone switches the folder off; anything not absolute is ignored.
    std::filesystem::path p(value);
    if (!p.is_absolute() || (home && p == std::filesystem::path(home) / "")) return std::nullopt;
    return p;
  }
  return std::nullopt;
}
}  // namespace

// Tries the environment variable, then user-dirs.dirs, then Pictures in the home folder, and last
// the config directory. The first two are created when missing, but the home folder's Pictures is
// used only if it exists. Failures land in ec instead of throwing, and the is_directory test
// decides whether to go on.
std::filesystem::path PicturesDirectory() {
  std::error_code ec;
  if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg) {
    std::filesystem::path p(xdg);
    std::filesystem::create_directories(p, ec);
    if (std::filesystem::is_directory(p, ec)) return p;
  }
  if (auto p = UserDirsPictures(std::getenv("HOME"))) {
    std::filesystem::create_directories(*p, ec);
    if (std::filesystem::is_directory(*p, ec)) return *p;
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    std::filesystem::path p = std::filesystem::path(home) / "Pictures";
    if (std::filesystem::is_directory(p, ec)) return p;
  }
  return ResolveConfigDirectory();
}

std::string NewScreenshotPath() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char name[64];
  std::strftime(name, sizeof name, "rubble-%Y%m%d-%H%M%S", &local);
  std::filesystem::path dir = PicturesDirectory();
  std::filesystem::path p = dir / (std::string(name) + ".png");
  std::error_code ec;
  // A second screenshot within the same second gets "-2" before the extension, the next "-3". If
  // the check itself fails, exists returns false and the loop ends. The name is only checked, not
  // reserved.
  for (int n = 2; std::filesystem::exists(p, ec); ++n)
    p = dir / (std::string(name) + "-" + std::to_string(n) + ".png");
  return p.string();
}

}  // namespace rubble
