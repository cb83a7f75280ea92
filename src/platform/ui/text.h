#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/rect.h"

namespace rubble {

class Font;
class UiTexture;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// A text label laid out in its rectangle: UTF-8 text in lines broken at
// '\n' and, with wrapping, at spaces (a word longer than the line is broken
// between letters). Lines that do not fit the rectangle's height are dropped
// unless vertical overflow is allowed. With best fit the largest font size
// between the minimum and the font size whose text fits is used. Font sizes
// are in canvas units; glyphs are rasterised at the size they appear on
// screen. The layout is cached until the text, a setting, the rectangle's
// size or the on-screen scale changes.
class Text : public Graphic {
 public:
  enum class HorizontalOverflow { Wrap, Overflow };
  enum class VerticalOverflow { Truncate, Overflow };

  const std::string& text() const { return _text; }
  void SetText(std::string text);
  int fontSize() const { return _fontSize; }
  void SetFontSize(int size);
  TextAnchor alignment() const { return _alignment; }
  void SetAlignment(TextAnchor a);
  HorizontalOverflow horizontalOverflow() const { return _horizontal; }
  void SetHorizontalOverflow(HorizontalOverflow h);
  VerticalOverflow verticalOverflow() const { return _vertical; }
  void SetVerticalOverflow(VerticalOverflow v);
  float lineSpacing() const { return _lineSpacing; }
  void SetLineSpacing(float s);
  bool resizeTextForBestFit() const { return _bestFit; }
  void SetResizeTextForBestFit(bool on);
  void SetBestFitRange(int minSize, int maxSize);
  // Null means the default font.
  void SetFont(Font* font);

  struct PlacedGlyph {
    Rect quad;  // local units, relative to the pivot
    Rect uv;
    const UiTexture* texture;
  };
  // Lays the text out for `pixelsPerUnit` screen pixels per canvas unit.
  const std::vector<PlacedGlyph>& Layout(float pixelsPerUnit);
  // Of the last layout.
  int lineCount() const { return _lineCount; }
  int appliedFontSize() const { return _appliedSize; }
  // The width of the widest line and the height of all lines, local units.
  Vector2 layoutSize() const { return _layoutSize; }

  void PopulateMesh(UiMeshBuilder& out) override;

 private:
  struct Line {
    size_t begin, end;  // codepoint range
    float width;        // pixels
  };
  Font& font() const;
  // Breaks the text into lines at `pixelSize`; maxWidth < 0 means no wrapping.
  void BreakLines(int pixelSize, float maxWidth);
  float Advance(size_t i, int pixelSize) const;
  void MarkDirty() { _dirty = true; }

  std::string _text;
  int _fontSize = 14;
  TextAnchor _alignment = TextAnchor::UpperLeft;
  HorizontalOverflow _horizontal = HorizontalOverflow::Wrap;
  VerticalOverflow _vertical = VerticalOverflow::Truncate;
  float _lineSpacing = 1;
  bool _bestFit = false;
  int _bestFitMin = 10, _bestFitMax = 40;
  Font* _font = nullptr;

  bool _dirty = true;
  Vector2 _laidSize{-1, -1};
  float _laidScale = 0;
  std::vector<uint32_t> _codepoints;
  std::vector<Line> _lines;
  std::vector<PlacedGlyph> _glyphs;
  int _lineCount = 0;
  int _appliedSize = 0;
  Vector2 _layoutSize;
};

}  // namespace rubble
