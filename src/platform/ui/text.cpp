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
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra >= s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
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
void Text::SetBestFitRange(int minSize, int maxSize) {
  _bestFitMin = std::max(minSize, 1);
  _bestFitMax = std::max(maxSize, _bestFitMin);
  MarkDirty();
}
void Text::SetFont(Font* font) {
  _font = font;
  MarkDirty();
}

Font& Text::font() const {
  return _font ? *_font : Font::Default();
}

float Text::Advance(size_t i, int pixelSize) const {
  Font& f = font();
  float a = f.GetGlyph(_codepoints[i], pixelSize).advance;
  if (i + 1 < _codepoints.size()) a += f.Kerning(_codepoints[i], _codepoints[i + 1], pixelSize);
  return a;
}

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
    if (maxWidth >= 0 && cp != ' ' && i > start && width + adv > maxWidth) {
      if (lastSpace != SIZE_MAX) {
        _lines.push_back({start, lastSpace, widthAtSpace});
        start = lastSpace + 1;
        width = 0;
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
      widthAtSpace = width;
    }
    width += adv;
  }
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
  if (!f.loaded() || !(ppu > 0)) return _glyphs;

  auto pixelSize = [&](int size) { return std::max(1, int(std::lround(size * ppu))); };
  float maxW = _horizontal == HorizontalOverflow::Wrap ? rect.width * ppu : -1.0f;
  float boxW = rect.width * ppu, boxH = rect.height * ppu;
  auto lineHeight = [&](int px) {
    Font::LineMetrics m = f.Metrics(px);
    return (m.ascent - m.descent + m.lineGap) * _lineSpacing;
  };
  auto fits = [&](int size) {
    int px = pixelSize(size);
    BreakLines(px, maxW);
    float widest = 0;
    for (const Line& l : _lines) widest = std::max(widest, l.width);
    return _lines.size() * lineHeight(px) <= boxH + 0.01f && widest <= boxW + 0.01f;
  };
  int size = _fontSize;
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
  int px = pixelSize(size);
  BreakLines(px, maxW);
  Font::LineMetrics m = f.Metrics(px);
  float lh = lineHeight(px);
  size_t count = _lines.size();
  if (_vertical == VerticalOverflow::Truncate && lh > 0)
    count = std::min(count, size_t(std::floor(boxH / lh + 1e-3f)));
  _lineCount = int(count);
  float total = count * lh;

  int row = int(_alignment) / 3, column = int(_alignment) % 3;
  float top = row == 0 ? boxH : row == 1 ? (boxH + total) * 0.5f : total;
  float widest = 0;
  for (size_t li = 0; li < count; ++li) {
    const Line& line = _lines[li];
    widest = std::max(widest, line.width);
    float x = column == 0 ? 0 : column == 1 ? (boxW - line.width) * 0.5f : boxW - line.width;
    float baseline = std::round(top - m.ascent - li * lh);
    float pen = std::round(x);
    for (size_t i = line.begin; i < line.end; ++i) {
      const Font::Glyph& g = f.GetGlyph(_codepoints[i], px);
      if (g.texture) {
        Rect q{std::round(pen) + g.quad.x, baseline + g.quad.y, g.quad.width, g.quad.height};
        _glyphs.push_back({{rect.x + q.x / ppu, rect.y + q.y / ppu, q.width / ppu, q.height / ppu},
                           g.uv,
                           g.texture});
      }
      pen += Advance(i, px);
    }
  }
  _layoutSize = {widest / ppu, total / ppu};
  return _glyphs;
}

void Text::PopulateMesh(UiMeshBuilder& out) {
  float ppu = std::fabs(transform()->lossyScale().y);
  const std::vector<PlacedGlyph>& glyphs = Layout(ppu);
  out.SetColor(VertexColor());
  for (const PlacedGlyph& g : glyphs) {
    out.SetTexture(g.texture);
    out.Quad(g.quad, g.uv);
  }
}

}  // namespace rubble
