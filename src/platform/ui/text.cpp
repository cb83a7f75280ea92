/*
 * Turns a UTF-8 string into placed glyph quads and writes them to the interface mesh. SetText
 * decodes the string to codepoints, and the setters only mark the layout dirty; the work waits
 * until Layout is called, by PopulateMesh or another caller. Layout settles the font size, lets
 * BreakLines fill _lines, then places the glyphs of the lines it keeps. Measuring is done in
 * raster pixels and converted to canvas units at the end. Line count, applied size and layout size
 * describe the last Layout call.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/transform.h"
#include "platform/ui/font.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_mesh.h"

namespace rubble {
namespace {
// Decodes UTF-8; malformed bytes become U+FFFD.
void DecodeUtf8(const std::string& s, std::vector<uint32_t>& out) {
  out.clear();
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the number of continuation bytes: 0xE2 >> 4 is 14, so two
    // follow. A stray continuation byte matches no case and gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra >= s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits. For 0xC3 0xA9, 0xC3 & 0x1F is 3, and (3 << 6) |
    // 0x29 is 0xE9.
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d >> 6) != 2) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (d & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // After a broken sequence only the lead byte is skipped, so the byte that broke it is decoded
    // afresh and a valid character there is not lost.
    i += ok ? extra + 1 : 1;
  }
}
}  // namespace

void Text::SetText(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  DecodeUtf8(_text, _codepoints);
  MarkDirty();
}
void Text::SetFontSize(int size) {
  _fontSize = std::max(size, 1);
  MarkDirty();
}
void Text::SetAlignment(TextAnchor a) {
  _alignment = a;
  MarkDirty();
}
void Text::SetHorizontalOverflow(HorizontalOverflow h) {
  _horizontal = h;
  MarkDirty();
}
void Text::SetVerticalOverflow(VerticalOverflow v) {
  _vertical = v;
  MarkDirty();
}
void Text::SetLineSpacing(float s) {
  _lineSpacing = s;
  MarkDirty();
}
void Text::SetResizeTextForBestFit(bool on) {
  _bestFit = on;
  MarkDirty();
}
// Keeps 1 <= minimum <= maximum, so the best-fit search has at least one size to try.
void Text::SetBestFitRange(int minSize, int maxSize) {
  _bestFitMin = std::max(minSize, 1);
  _bestFitMax = std::max(maxSize, _bestFitMin);
  MarkDirty();
}
// The font is not owned and must outlive its use here.
void Text::SetFont(Font* font) {
  _font = font;
  MarkDirty();
}

Font& Text::font() const {
  return _font ? *_font : Font::Default();
}

// The kerning towards the next codepoint is counted with the left one. BreakLines and the pen in
// Layout both use this, so measured widths match placed glyphs.
float Text::Advance(size_t i, int pixelSize) const {
  Font& f = font();
  float a = f.GetGlyph(_codepoints[i], pixelSize).advance;
  if (i + 1 < _codepoints.size()) a += f.Kerning(_codepoints[i], _codepoints[i + 1], pixelSize);
  return a;
}

// Greedy breaking: each line takes codepoints until the next would pass maxWidth, then ends at its
// last space or, without one, right before that codepoint.
void Text::BreakLines(int px, float maxWidth) {
  _lines.clear();
  const size_t n = _codepoints.size();
  size_t start = 0, lastSpace = SIZE_MAX;
  float width = 0, widthAtSpace = 0;
  for (size_t i = 0; i < n; ++i) {
    uint32_t cp = _codepoints[i];
    if (cp == '\n') {
      _lines.push_back({start, i, width});
      start = i + 1;
      width = 0;
      lastSpace = SIZE_MAX;
      continue;
    }
    float adv = Advance(i, px);
    // A line keeps at least one codepoint (i > start), so a width narrower than a glyph still
    // makes progress. A space never starts a wrap.
    if (maxWidth >= 0 && cp != ' ' && i > start && width + adv > maxWidth) {
      if (lastSpace != SIZE_MAX) {
        _lines.push_back({start, lastSpace, widthAtSpace});
        start = lastSpace + 1;
        width = 0;
        // The letters after the space move to the new line and are measured again. With advances
        // of 10 and maxWidth 40, "ab cd" breaks at d: the first line is "ab" with width 20, and c
        // carries 10 over.
        for (size_t k = start; k < i; ++k) width += Advance(k, px);
      } else {
        _lines.push_back({start, i, width});
        start = i;
        width = 0;
      }
      lastSpace = SIZE_MAX;
    }
    if (cp == ' ') {
      lastSpace = i;
      // Taken before the space's own advance, so a line broken here is measured without it.
      widthAtSpace = width;
    }
    width += adv;
  }
  // Empty text has no lines, while text ending in '\n' gets an empty last line.
  if (n > 0) _lines.push_back({start, n, width});
}

const std::vector<Text::PlacedGlyph>& Text::Layout(float ppu) {
  RectTransform* rt = rectTransform();
  Rect rect = rt ? rt->rect() : Rect{};
  if (!_dirty && rect.size() == _laidSize && ppu == _laidScale) return _glyphs;
  _dirty = false;
  _laidSize = rect.size();
  _laidScale = ppu;
  _glyphs.clear();
  _lineCount = 0;
  _layoutSize = {};
  Font& f = font();
  // Written this way round so that NaN is turned away too; the results were already cleared above.
  if (!(ppu > 0)) return _glyphs;

  // Glyphs come at the font's raster sizes; `unit` is canvas units per raster pixel.
  auto rasterSize = [&](int size) {
    return Font::RasterSize(int(std::lround(static_cast<float>(size) * ppu)));
  };
  auto lineHeight = [&](int px) {
    Font::LineMetrics m = f.Metrics(px);
    return (m.ascent - m.descent + m.lineGap) * _lineSpacing;
  };
  bool wrap = _horizontal == HorizontalOverflow::Wrap;
  // Overwrites _lines with the breaks for the size tried, which is why the lines are broken again
  // once the size is settled.
  auto fits = [&](int size) {
    int px = rasterSize(size);
    float unit = static_cast<float>(size) / static_cast<float>(px);
    BreakLines(px, wrap ? rect.width / unit : -1.0f);
    float widest = 0;
    for (const Line& l : _lines) widest = std::max(widest, l.width);
    return static_cast<float>(_lines.size()) * lineHeight(px) * unit <= rect.height + 0.01f &&
           widest * unit <= rect.width + 0.01f;
  };
  int size = _fontSize;
  // Binary search for the largest size that fits, taking it that sizes below a fitting one fit as
  // well. If none fits, the minimum stays. _fontSize plays no part here.
  if (_bestFit) {
    int lo = _bestFitMin, hi = _bestFitMax;
    size = lo;
    while (lo <= hi) {
      int mid = (lo + hi) / 2;
      if (fits(mid)) {
        size = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
  }
  _appliedSize = size;
  int px = rasterSize(size);
  float unit = static_cast<float>(size) / static_cast<float>(px);
  float boxW = rect.width / unit, boxH = rect.height / unit;
  BreakLines(px, wrap ? boxW : -1.0f);
  Font::LineMetrics m = f.Metrics(px);
  float lh = lineHeight(px);
  size_t count = _lines.size();
  // The small addition saves a line lost to rounding: 59.999 / 20 would floor to 2 but counts as
  // 3. A line height of 0 or less skips the cut.
  if (_vertical == VerticalOverflow::Truncate && lh > 0)
    count = std::min(count, size_t(std::floor(boxH / lh + 1e-3f)));
  _lineCount = int(count);
  float total = static_cast<float>(count) * lh;

  // Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, so row 1 and
  // column 2.
  int row = int(_alignment) / 3, column = int(_alignment) % 3;
  // The top of the text block, measured up from the box's bottom. With boxH 100 and total 40 it is
  // 100, 70 or 40 for upper, middle and lower.
  float top = row == 0 ? boxH : row == 1 ? (boxH + total) * 0.5f : total;
  float widest = 0;
  for (size_t li = 0; li < count; ++li) {
    const Line& line = _lines[li];
    widest = std::max(widest, line.width);
    float x = column == 0 ? 0 : column == 1 ? (boxW - line.width) * 0.5f : boxW - line.width;
    // Whole raster pixels keep the glyph bitmaps from being sampled between texels.
    float baseline = std::round(top - m.ascent - static_cast<float>(li) * lh);
    float pen = std::round(x);
    for (size_t i = line.begin; i < line.end; ++i) {
      const Font::Glyph& g = f.GetGlyph(_codepoints[i], px);
      // A glyph without a texture adds no quad but still moves the pen.
      if (g.texture) {
        Rect q{std::round(pen) + g.quad.x, baseline + g.quad.y, g.quad.width, g.quad.height};
        _glyphs.push_back(
            {{rect.x + q.x * unit, rect.y + q.y * unit, q.width * unit, q.height * unit},
             g.uv,
             g.texture});
      }
      pen += Advance(i, px);
    }
  }
  _layoutSize = {widest * unit, total * unit};
  return _glyphs;
}

void Text::PopulateMesh(UiMeshBuilder& out) {
  // Laid out at the canvas scale: a transform scaling the label (a pop-in
  // animation) stretches the glyphs instead of rasterising new sizes.
  float ppu = out.pixelsPerUnit();
  const std::vector<PlacedGlyph>& glyphs = Layout(ppu);
  if (glyphs.empty()) return;
  out.SetColor(VertexColor());
  // Glyph pixels are whole raster pixels from the rectangle's corner; an
  // unturned label also puts that corner on a screen pixel, so they stay sharp.
  Vector2 shift;
  const Matrix4x4& m = transform()->localToWorldMatrix();
  if (m.At(0, 1) == 0 && m.At(1, 0) == 0 && ppu > 0) {
    Rect r = rectTransform()->rect();
    Vector3 corner = m.MultiplyPoint3x4({r.x, r.y, 0});
    // Dividing by the scale turns the screen offset into local units: a corner at 10.3 with scale
    // 2 shifts by -0.15.
    shift = {(std::round(corner.x) - corner.x) / m.At(0, 0),
             (std::round(corner.y) - corner.y) / m.At(1, 1)};
  }
  for (const PlacedGlyph& g : glyphs) {
    out.SetTexture(g.texture);
    out.Quad({g.quad.x + shift.x, g.quad.y + shift.y, g.quad.width, g.quad.height}, g.uv);
  }
}

}  // namespace rubble
