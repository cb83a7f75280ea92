#include "platform/render/screenshot.h"

#include <stb_image_write.h>

#include <cstdlib>
#include <ctime>
#include <system_error>

#include "platform/preferences/config_directory.h"
#include "platform/preferences/file_io.h"

namespace rubble {

bool WritePng(const std::string& path, const std::vector<unsigned char>& rgba, int width,
              int height, std::string* error) {
  if (width <= 0 || height <= 0 ||
      rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    if (error) *error = "no picture to write";
    return false;
  }
  // stb's own file writer ignores failed writes, so it only encodes here.
  std::string png;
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

std::filesystem::path PicturesDirectory() {
  std::error_code ec;
  if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg) {
    std::filesystem::path p(xdg);
    std::filesystem::create_directories(p, ec);
    if (std::filesystem::is_directory(p, ec)) return p;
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
  for (int n = 2; std::filesystem::exists(p, ec); ++n)
    p = dir / (std::string(name) + "-" + std::to_string(n) + ".png");
  return p.string();
}

}  // namespace rubble
