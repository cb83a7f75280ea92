/*
 * Paints a city scene as flat shapes and saves it as a set of PNG files. DrawAppIcon works in
 * coordinates from 0 to 1 with y pointing up, so one description serves all pixel sizes.
 * WriteAppIcons draws the scene anew for each size, clears the pixels that InTile puts outside the
 * rounded tile, flips the rows and turns the float channels into bytes.
 */
#include "content/ui/app_icon.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/render/screenshot.h"

namespace rubble {
namespace {
const Color kSkyTop = Color::FromHex(0x2b3a67);
const Color kSkyLow = Color::FromHex(0xf2a65a);
const Color kFar = Color::FromHex(0x5b5f8a);
const Color kNear = Color::FromHex(0x2c2f4a);
const Color kWindow = Color::FromHex(0xffd166);
const Color kFire = Color::FromHex(0xff6b35);
const Color kFlash = Color::FromHex(0xfff3b0);
const Color kDust = Color(0.75f, 0.72f, 0.7f, 0.85f);

// A rounded square tile, so launchers show a clean shape.
bool InTile(Vector2 p, float r) {
  // How far the point lies beyond an inner square set r in from each side, and zero on an axis
  // where it is within, so only the corners get rounded. With r = 0.16 the inner square reaches
  // 0.34 from the centre: (0.98, 0.98) gives 0.14 twice, and 0.0392 exceeds 0.0256, so it is
  // outside, while (0.98, 0.5) gives 0.0196 and is inside.
  Vector2 q{std::max(std::fabs(p.x - 0.5f) - (0.5f - r), 0.0f),
            std::max(std::fabs(p.y - 0.5f) - (0.5f - r), 0.0f)};
  return q.x * q.x + q.y * q.y <= r * r;
}
}  // namespace

// Later shapes cover earlier ones, so the drawing order is the depth order. The picture fills the
// full square; the rounded corners are cut only in WriteAppIcons.
VectorIcon DrawAppIcon(int size) {
  VectorIcon icon(size);
  // The sky: bands from dusk orange at the horizon to deep blue, inside the tile.
  const int bands = 32;
  for (int i = 0; i < bands; ++i) {
    float y0 = static_cast<float>(i) / bands;
    // Each band reaches 0.01 into the next one, which is then painted over it, so no seam shows
    // between them.
    float y1 = static_cast<float>(i + 1) / bands + 0.01f;
    // Dividing by bands - 1 lets the last band, 31 / 31, reach kSkyTop exactly.
    float t = static_cast<float>(i) / (bands - 1);
    icon.SetColor(Color::Lerp(kSkyLow, kSkyTop, t));
    icon.Polygon({{0, y0}, {1, y0}, {1, y1}, {0, y1}});
  }
  // Far skyline.
  icon.SetColor(kFar).Polygon({{0, 0.08f},
                               {0, 0.42f},
                               {0.14f, 0.42f},
                               {0.14f, 0.5f},
                               {0.24f, 0.5f},
                               {0.24f, 0.38f},
                               {0.34f, 0.38f},
                               {0.34f, 0.55f},
                               {0.42f, 0.55f},
                               {0.42f, 0.08f}});
  icon.SetColor(kFar).Polygon(
      {{0.7f, 0.08f}, {0.7f, 0.48f}, {0.8f, 0.48f}, {0.8f, 0.4f}, {1, 0.4f}, {1, 0.08f}});
  // Near buildings with lit windows.
  icon.SetColor(kNear).Polygon({{0, 0}, {1, 0}, {1, 0.08f}, {0, 0.08f}});
  icon.SetColor(kNear).Polygon({{0.08f, 0.04f}, {0.08f, 0.3f}, {0.26f, 0.3f}, {0.26f, 0.04f}});
  icon.SetColor(kNear).Polygon({{0.66f, 0.04f}, {0.66f, 0.34f}, {0.92f, 0.34f}, {0.92f, 0.04f}});
  icon.SetColor(kWindow);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 2; ++col) {
      // The highest left window ends at (0.24, 0.255), still inside the building's 0.26 by 0.3
      // corner.
      float x = 0.12f + 0.08f * col, y = 0.08f + 0.07f * row;
      icon.Polygon({{x, y}, {x + 0.04f, y}, {x + 0.04f, y + 0.035f}, {x, y + 0.035f}});
      float x2 = 0.71f + 0.09f * col;
      icon.Polygon(
          {{x2, y + 0.02f}, {x2 + 0.05f, y + 0.02f}, {x2 + 0.05f, y + 0.055f}, {x2, y + 0.055f}});
    }
  // The breaking tower: its base stands, its top has split into tilted chunks.
  icon.SetColor(kNear).Polygon({{0.4f, 0.04f},
                                {0.4f, 0.44f},
                                {0.47f, 0.47f},
                                {0.52f, 0.42f},
                                {0.58f, 0.46f},
                                {0.58f, 0.04f}});
  icon.SetColor(kWindow).Polygon({{0.44f, 0.12f}, {0.48f, 0.12f}, {0.48f, 0.16f}, {0.44f, 0.16f}});
  icon.SetColor(kWindow).Polygon({{0.51f, 0.24f}, {0.55f, 0.24f}, {0.55f, 0.28f}, {0.51f, 0.28f}});
  // The blast behind the flying chunks.
  icon.SetColor(kFire).Disc({0.52f, 0.6f}, 0.2f);
  icon.SetColor(kSkyLow).Disc({0.5f, 0.62f}, 0.13f);
  icon.SetColor(kFlash).Disc({0.5f, 0.62f}, 0.07f);
  icon.SetColor(kNear);
  icon.Polygon({{0.34f, 0.62f}, {0.42f, 0.66f}, {0.38f, 0.74f}, {0.31f, 0.69f}});
  icon.Polygon({{0.6f, 0.72f}, {0.7f, 0.7f}, {0.71f, 0.8f}, {0.62f, 0.81f}});
  icon.Polygon({{0.47f, 0.8f}, {0.54f, 0.82f}, {0.5f, 0.88f}});
  icon.Polygon({{0.7f, 0.56f}, {0.77f, 0.6f}, {0.72f, 0.64f}});
  icon.SetColor(kDust).Disc({0.33f, 0.47f}, 0.035f).Disc({0.64f, 0.49f}, 0.03f);
  return icon;
}

// Stops at the first failure, leaving the sizes already written on disk.
bool WriteAppIcons(const std::string& dir, const std::string& name, std::string& error) {
  for (int size : {48, 64, 128, 256, 512}) {
    VectorIcon icon = DrawAppIcon(size);
    const Raster& r = icon.raster();
    std::vector<unsigned char> rgba(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        // The raster's rows go up; PNG rows go down. Outside the tile stays clear.
        Vector2 p{(static_cast<float>(x) + 0.5f) / static_cast<float>(size),
                  (static_cast<float>(y) + 0.5f) / static_cast<float>(size)};
        // Testing p at the pixel's centre, hence the added half, keeps the cut symmetric on all
        // four corners.
        Color c = InTile(p, 0.16f) ? r.Pixel(x, y) : Color(0, 0, 0, 0);
        // For size 48 the raster's bottom row, y = 0, goes to row 47 and starts at byte 47 * 48 *
        // 4 = 9024.
        size_t at = (static_cast<size_t>(size - 1 - y) * static_cast<size_t>(size) +
                     static_cast<size_t>(x)) *
                    4;
        const float channels[4] = {c.r, c.g, c.b, c.a};
        // Clamping comes first because a value outside 0 to 1 would not fit a byte; 0.75 becomes
        // 191.
        for (int k = 0; k < 4; ++k)
          rgba[at + static_cast<size_t>(k)] =
              static_cast<unsigned char>(std::lround(std::clamp(channels[k], 0.0f, 1.0f) * 255));
      }
    std::string sub = dir + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
    std::error_code ec;
    // With an error code this reports failure without throwing, and a directory that already
    // exists is no error.
    std::filesystem::create_directories(sub, ec);
    if (ec) {
      error = "cannot make " + sub + ": " + ec.message();
      return false;
    }
    if (!WritePng((std::filesystem::path(sub) / (name + ".png")).string(), rgba, size, size,
                  &error))
      return false;
  }
  return true;
}

}  // namespace rubble
