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

// A TrueType or OpenType font rasterised by FreeType, which is built to
// survive damaged font files. Glyphs are rendered on first use at each pixel
// size asked for (text asks for about its on-screen size, so it stays sharp
// at any canvas scale) and kept in the UI atlas. Sizes are em sizes in
// pixels; metrics are pixels with y up from the baseline.
//
// Until a font is loaded, or when a file cannot be read, the font draws with
// built-in letters (printable ASCII), so text never disappears and nothing
// in a font file can crash the game. A glyph the loaded font cannot render
// falls back the same way.
class Font {
 public:
  Font();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // DejaVu Sans from the system's font directory, loaded on first use; the
  // built-in letters if it cannot be read (one log line says why).
  static Font& Default();
  static std::string DefaultPath();
  // Glyphs go to `atlas`. False, with the reason in `error`, when the file
  // cannot be read as a font; the font then keeps what it had (a font that
  // had none draws its built-in letters into `atlas`).
  bool Load(const std::string& path, UiAtlas& atlas, std::string* error = nullptr);
  // The same for font bytes in memory (the bytes are copied).
  bool LoadBytes(std::string bytes, UiAtlas& atlas, std::string* error = nullptr);
  // Whether a font file is loaded (false: the built-in letters draw).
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

  // Font files larger than this are not read.
  static constexpr std::size_t MaxFileSize = 64 * 1024 * 1024;

 private:
  struct Info;
  bool RenderFromFont(uint32_t codepoint, int pixelSize, Glyph& g);
  void RenderFallback(uint32_t codepoint, int pixelSize, Glyph& g);
  void Store(int w, int h, const uint8_t* coverage, int pitch, Glyph& g);
  UiAtlas& atlas();
  // Until a file loads, the built-in letters go to the atlas asked for.
  void DrawBuiltInLettersInto(UiAtlas& atlas);
  std::unique_ptr<Info> _info;
  UiAtlas* _atlas = nullptr;
  std::unordered_map<uint64_t, Glyph> _glyphs;
  std::vector<uint8_t> _rgba;
};

}  // namespace rubble
