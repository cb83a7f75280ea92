#include "platform/ui/font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/log.h"
#include "platform/ui/ui_atlas.h"

namespace rubble {

struct Font::Info {
  stbtt_fontinfo font;
};

Font::Font() = default;
Font::~Font() = default;

Font& Font::Default() {
  static Font font;
  static bool tried = false;
  if (!tried) {
    tried = true;
    std::string path = std::string(RUBBLE_FONT_DIR) + "/DejaVuSans.ttf";
    if (!font.Load(path, UiAtlas::Shared()))
      Log::Error("UI font not found at " + path + "; text labels stay empty");
  }
  return font;
}

bool Font::Load(const std::string& path, UiAtlas& atlas) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  auto info = std::make_unique<Info>();
  if (data.empty() ||
      !stbtt_InitFont(&info->font, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)))
    return false;
  _data = std::move(data);
  // stb keeps a pointer into the bytes; moving the vector keeps its buffer.
  info->font.data = _data.data();
  _info = std::move(info);
  _atlas = &atlas;
  _glyphs.clear();
  return true;
}

int Font::RasterSize(int px) {
  if (px <= 16) return std::max(px, 1);
  int step = px <= 32 ? 2 : px <= 64 ? 4 : px <= 128 ? 8 : 16;
  return std::min((px + step / 2) / step * step, 512);
}

float Font::Scale(int pixelSize) const {
  return stbtt_ScaleForMappingEmToPixels(&_info->font, float(pixelSize));
}

Font::LineMetrics Font::Metrics(int pixelSize) const {
  if (!_info) return {};
  int ascent, descent, gap;
  stbtt_GetFontVMetrics(&_info->font, &ascent, &descent, &gap);
  float s = Scale(pixelSize);
  return {ascent * s, descent * s, gap * s};
}

float Font::Kerning(uint32_t left, uint32_t right, int pixelSize) const {
  if (!_info) return 0;
  return stbtt_GetCodepointKernAdvance(&_info->font, int(left), int(right)) * Scale(pixelSize);
}

const Font::Glyph& Font::GetGlyph(uint32_t codepoint, int pixelSize) {
  uint64_t key = (uint64_t(pixelSize) << 32) | codepoint;
  auto it = _glyphs.find(key);
  if (it != _glyphs.end()) return it->second;
  Glyph& g = _glyphs[key];
  if (!_info) return g;
  float s = Scale(pixelSize);
  int advance, lsb;
  stbtt_GetCodepointHMetrics(&_info->font, int(codepoint), &advance, &lsb);
  g.advance = advance * s;
  int x0, y0, x1, y1;
  stbtt_GetCodepointBitmapBox(&_info->font, int(codepoint), s, s, &x0, &y0, &x1, &y1);
  int w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) return g;
  _scratch.assign(size_t(w) * h, 0);
  stbtt_MakeCodepointBitmap(&_info->font, _scratch.data(), w, h, w, s, s, int(codepoint));
  // White with coverage as (premultiplied) alpha, rows flipped to bottom first.
  _rgba.resize(size_t(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t c = _scratch[size_t(h - 1 - y) * w + x];
      uint8_t* p = &_rgba[(size_t(y) * w + x) * 4];
      p[0] = p[1] = p[2] = p[3] = c;
    }
  UiAtlas::Region r = _atlas->Add(w, h, _rgba.data());
  g.texture = r.texture.get();
  g.quad = {float(x0), float(-y1), float(w), float(h)};
  float tw = float(r.texture->width()), th = float(r.texture->height());
  g.uv = {r.pixels.x / tw, r.pixels.y / th, r.pixels.width / tw, r.pixels.height / th};
  return g;
}

}  // namespace rubble
