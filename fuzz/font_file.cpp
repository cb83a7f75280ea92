// Feeds arbitrary bytes to the font loader as a font file, then draws a few
// glyphs at a few sizes from whatever loaded (or from the built-in letters).
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/ui/font.h"
#include "platform/ui/ui_atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A fresh atlas each time keeps the pages from filling over a long run.
  rubble::UiAtlas atlas(256);
  rubble::Font font;
  font.LoadBytes(std::string(reinterpret_cast<const char*>(data), size), atlas);
  for (int px : {1, 13, 40}) {
    for (std::uint32_t c : {0x41u, 0x67u, 0x20u, 0x4E2Du, 0x10FFFFu}) {
      const rubble::Font::Glyph& g = font.GetGlyph(c, px);
      if (!(g.advance >= 0) || g.quad.width < 0 || g.quad.height < 0) abort();
    }
    (void)font.Metrics(px);
    (void)font.Kerning('A', 'V', px);
  }
  return 0;
}
