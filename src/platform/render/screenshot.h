#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace rubble {

// Writes RGBA8 rows (top row first) as a PNG file. False if it cannot.
bool WritePng(const std::string& path, const std::vector<unsigned char>& rgba, int width,
              int height);

// Where F12 screenshots go: $XDG_PICTURES_DIR, else ~/Pictures if it exists,
// else the game's configuration directory.
std::filesystem::path PicturesDirectory();
// A fresh "rubble-YYYYMMDD-HHMMSS.png" path in the pictures directory.
std::string NewScreenshotPath();

}  // namespace rubble
