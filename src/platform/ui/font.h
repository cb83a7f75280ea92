#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/rect.h"
#include "platform/ui/ui_texture.h"

namespace rubble {

class UiAtlas;

// A TrueType font rasterised by stb_truetype. Glyphs are rendered on first
// use at each pixel size asked for (text asks for about its on-screen size,
// so it stays sharp at any canvas scale) and kept in the UI atlas. Sizes are em
// sizes in pixels; metrics are pixels with y up from the baseline.
class Font {
 public:
  Font();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // DejaVu Sans from the system's font directory, loaded on first use.
  static Font& Default();
  bool Load(const std::string& path, UiAtlas& atlas);
  bool loaded() const { return _info != nullptr; }

  struct Glyph {
    float advance = 0;
    Rect quad;  // relative to the pen on the baseline
    Rect uv;
    const UiTexture* texture = nullptr;  // null for blank glyphs (space)
  };
  struct LineMetrics {
    float ascent = 0, descent = 0, lineGap = 0;  // descent is negative
  };
  const Glyph& GetGlyph(uint32_t codepoint, int pixelSize);
  // The size glyphs are rasterised at for text wanted at `pixelSize`: every
  // size up to 16, then steps of about 6%, so that resizing a window does
  // not fill the atlas with new sizes (the text is drawn at its exact size).
  static int RasterSize(int pixelSize);
  float Kerning(uint32_t left, uint32_t right, int pixelSize) const;
  LineMetrics Metrics(int pixelSize) const;

 private:
  struct Info;
  float Scale(int pixelSize) const;
  std::unique_ptr<Info> _info;
  std::vector<unsigned char> _data;
  UiAtlas* _atlas = nullptr;
  std::unordered_map<uint64_t, Glyph> _glyphs;
  std::vector<unsigned char> _scratch;
  std::vector<uint8_t> _rgba;
};

}  // namespace rubble
