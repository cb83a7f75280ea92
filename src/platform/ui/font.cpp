/*
 * Turns a code point and a pixel size into a textured quad. GetGlyph answers from its cache or
 * renders with FreeType, and uses the built-in letters when no face is loaded or the rendering
 * fails. Both ways pass through Store, which puts the pixels in the atlas and records where they
 * landed. Loading tries out a face before swapping it in, and a change of face or atlas empties
 * the cache, so references from GetGlyph last only until then.
 */
#include "platform/ui/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/preferences/file_io.h"
#include "platform/ui/font_fallback.h"
#include "platform/ui/ui_atlas.h"

namespace rubble {

struct Font::Info {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  std::string bytes;  // FreeType reads the face from these for its whole life
  int sizeSet = 0;    // the pixel size the face is set to
  // The face goes before the library that made it; the bytes, as a member, outlive both.
  ~Info() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
  // One face serves all sizes, so this must run before a glyph is rendered; the remembered size
  // saves repeated FreeType calls.
  bool SetSize(int px) {
    if (sizeSet == px) return true;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px)) != 0) return false;
    sizeSet = px;
    return true;
  }
  // Pixels per font unit: with 2048 units to the em, 32 pixels give 1/64.
  float Scale(int px) const { return static_cast<float>(px) / face->units_per_EM; }
};

Font::Font() = default;
Font::~Font() = default;

std::string Font::DefaultPath() {
  return std::string(RUBBLE_FONT_DIR) + "/DejaVuSans.ttf";
}

Font& Font::Default() {
  static Font font;
  static bool tried = false;
  if (!tried) {
    // Set before the attempt, so a failed load is neither repeated nor logged again.
    tried = true;
    const std::string path = DefaultPath();
    std::string error;
    if (!font.Load(path, UiAtlas::Shared(), &error))
      Log::Error("the interface font " + path + " cannot be read (" + error +
                 "); text is drawn with the built-in letters");
  }
  return font;
}

UiAtlas& Font::atlas() {
  return _atlas ? *_atlas : UiAtlas::Shared();
}

// Does nothing once a face is loaded, so a later load that fails leaves that font and its atlas
// alone.
void Font::DrawBuiltInLettersInto(UiAtlas& atlas) {
  if (_info || _atlas == &atlas) return;
  _atlas = &atlas;
  _glyphs.clear();  // those drawn so far live in the atlas before
}

bool Font::Load(const std::string& path, UiAtlas& atlas, std::string* error) {
  DrawBuiltInLettersInto(atlas);
  std::string bytes;
  switch (ReadSmallFile(path, MaxFileSize, bytes)) {
    case FileRead::Ok:
      return LoadBytes(std::move(bytes), atlas, error);
    case FileRead::Missing:
      if (error) *error = "there is no such file";
      return false;
    case FileRead::NotAFile:
      if (error) *error = "it is not a file";
      return false;
    case FileRead::TooLarge:
      if (error) *error = "it is larger than 64 MB";
      return false;
    case FileRead::Failed:
      break;
  }
  if (error) *error = "it cannot be opened";
  return false;
}

// Everything is built in a local Info, so any early return frees the half-opened face and leaves
// the current one in use.
bool Font::LoadBytes(std::string bytes, UiAtlas& atlas, std::string* error) {
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return false;
  };
  DrawBuiltInLettersInto(atlas);
  if (bytes.empty()) return fail("the file is empty");
  auto info = std::make_unique<Info>();
  // The bytes move in before the face is opened, because FreeType keeps pointing into this string;
  // moving the unique_ptr later does not move them.
  info->bytes = std::move(bytes);
  if (FT_Init_FreeType(&info->library) != 0) return fail("the font library cannot start");
  if (FT_New_Memory_Face(info->library, reinterpret_cast<const FT_Byte*>(info->bytes.data()),
                         static_cast<FT_Long>(info->bytes.size()), 0, &info->face) != 0)
    return fail("it is not a font FreeType can read");
  FT_Face face = info->face;
  if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0 || face->num_glyphs <= 0)
    return fail("it has no scalable glyphs");
  if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0)
    return fail("it has no Unicode character map");
  // A damaged file may open yet fail on its glyphs: try a few before using it.
  if (!info->SetSize(32)) return fail("it cannot be scaled");
  for (char c : {'A', 'g', '0', ' '}) {
    FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(c));
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) != 0)
      return fail("its glyphs cannot be drawn");
  }
  // From here nothing can fail. Glyphs cached from the previous face or the built-in letters are
  // dropped.
  _info = std::move(info);
  _atlas = &atlas;
  _glyphs.clear();
  return true;
}

// Rounds to the nearest step, with halves going up: 45 has step 4 and gives 47 / 4 * 4 = 44. The
// result stays within 1 to 512.
int Font::RasterSize(int px) {
  if (px <= 16) return std::max(px, 1);
  int step = px <= 32 ? 2 : px <= 64 ? 4 : px <= 128 ? 8 : 16;
  return std::min((px + step / 2) / step * step, 512);
}

Font::LineMetrics Font::Metrics(int pixelSize) const {
  if (!_info) {
    FallbackMetrics m = FallbackLineMetrics(pixelSize);
    return {m.ascent, m.descent, m.lineGap};
  }
  const FT_Face face = _info->face;
  float s = _info->Scale(pixelSize);
  float ascent = static_cast<float>(face->ascender) * s;
  float descent = static_cast<float>(face->descender) * s;
  // The face's line height less its ascent and descent; a negative gap becomes 0.
  float gap = static_cast<float>(face->height - (face->ascender - face->descender)) * s;
  return {ascent, descent, std::max(gap, 0.0f)};
}

float Font::Kerning(uint32_t left, uint32_t right, int pixelSize) const {
  if (!_info || !FT_HAS_KERNING(_info->face)) return 0;
  FT_Face face = _info->face;
  FT_Vector delta{};
  if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right),
                     FT_KERNING_UNSCALED, &delta) != 0)
    return 0;
  // The offset comes in font units, so kerning needs no SetSize and leaves the face's current size
  // alone.
  return static_cast<float>(delta.x) * _info->Scale(pixelSize);
}

void Font::Store(int w, int h, const uint8_t* coverage, int pitch, Glyph& g) {
  // White with coverage as (premultiplied) alpha, rows flipped to bottom first
  // when the source runs top down (a positive pitch).
  _rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  for (int y = 0; y < h; ++y) {
    // For 10 rows running top down, output row 0 reads source row 9. A negative pitch means the
    // rows already start at the bottom.
    int sourceRow = pitch > 0 ? h - 1 - y : y;
    const uint8_t* row = coverage + static_cast<std::ptrdiff_t>(sourceRow) * std::abs(pitch);
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &_rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + x) * 4];
      p[0] = p[1] = p[2] = p[3] = row[x];
    }
  }
  UiAtlas::Region r = atlas().Add(w, h, _rgba.data());
  g.texture = r.texture.get();
  float tw = static_cast<float>(r.texture->width()), th = static_cast<float>(r.texture->height());
  // Atlas pixels become fractions of the texture: x 64 in a texture 512 wide is 0.125.
  g.uv = {r.pixels.x / tw, r.pixels.y / th, r.pixels.width / tw, r.pixels.height / th};
}

bool Font::RenderFromFont(uint32_t codepoint, int pixelSize, Glyph& g) {
  FT_Face face = _info->face;
  if (!_info->SetSize(pixelSize)) return false;
  FT_UInt index = FT_Get_Char_Index(face, codepoint);
  // Unhinted outlines keep the shapes and advances the layout measures with.
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) != 0) return false;
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  // Store reads one byte per pixel, so other bitmap formats are left to the built-in letters; an
  // empty bitmap has no pixels to misread.
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.width > 0) return false;
  // FreeType gives this advance in 16.16 fixed point: 655360 is 10 pixels.
  g.advance = static_cast<float>(slot->linearHoriAdvance) / 65536.0f;
  int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
  if (w <= 0 || h <= 0) return true;  // a blank glyph: it only advances
  // A sane glyph fits in a few ems; a damaged one could ask for any size.
  if (w > 4 * pixelSize + 8 || h > 4 * pixelSize + 8) return false;
  Store(w, h, bitmap.buffer, bitmap.pitch, g);
  // bitmap_top is the height of the top row above the baseline, so a glyph with top 15 and 20 rows
  // starts at -5.
  g.quad = {static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top - h),
            static_cast<float>(w), static_cast<float>(h)};
  return true;
}

void Font::RenderFallback(uint32_t codepoint, int pixelSize, Glyph& g) {
  FallbackGlyph f = RasterizeFallbackGlyph(codepoint, pixelSize);
  // Clears an advance that RenderFromFont may have written before it failed.
  g = {};
  g.advance = f.advance;
  if (f.width == 0) return;
  // The negative pitch tells Store that this coverage is bottom row first.
  Store(f.width, f.height, f.coverage.data(), -f.width, g);
  g.quad = {f.left, f.bottom, static_cast<float>(f.width), static_cast<float>(f.height)};
}

const Font::Glyph& Font::GetGlyph(uint32_t codepoint, int pixelSize) {
  // Clamped before the key is made, so sizes 0 and 1 share one entry.
  pixelSize = std::clamp(pixelSize, 1, 1024);
  uint64_t key = (uint64_t(pixelSize) << 32) | codepoint;
  auto it = _glyphs.find(key);
  if (it != _glyphs.end()) return it->second;
  // The entry is made before rendering, so a fallback glyph is cached too and the face is not
  // asked again. Later insertions do not move it, as unordered_map keeps references valid when it
  // grows.
  Glyph& g = _glyphs[key];
  if (!_info || !RenderFromFont(codepoint, pixelSize, g)) RenderFallback(codepoint, pixelSize, g);
  return g;
}

}  // namespace rubble
