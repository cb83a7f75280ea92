#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace rubble {

// Writes RGBA8 rows (top row first) as a PNG file. The picture is encoded in
// memory and written through WriteFileAtomically, so a full disk or a device
// that refuses the bytes (/dev/full) is a failure, never a half file.
// False if it cannot; `error` then says why.
bool WritePng(const std::string& path, const std::vector<unsigned char>& rgba, int width,
              int height, std::string* error = nullptr);

// Where F12 screenshots go: $XDG_PICTURES_DIR, else ~/Pictures if it exists,
// else the game's configuration directory.
std::filesystem::path PicturesDirectory();
// A fresh "rubble-YYYYMMDD-HHMMSS.png" path in the pictures directory.
std::string NewScreenshotPath();

}  // namespace rubble
