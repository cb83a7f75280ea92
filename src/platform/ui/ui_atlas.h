#pragma once
#include <memory>
#include <vector>

#include "platform/ui/sprite.h"

namespace rubble {

// Packs glyphs and procedural sprites into a few large textures, so that the
// whole interface draws with few texture changes. Regions are placed on
// shelves (rows of the height of their tallest entry), each inside a
// 1-pixel frame that repeats its edge, so bilinear sampling at a region's
// border does not blend in its neighbours. A region too large for a
// page gets a page of its own. Pages are never freed; callers cache what they
// add (fonts by size and glyph, procedural sprites by name).
class UiAtlas {
 public:
  explicit UiAtlas(int pageSize = 1024);
  static UiAtlas& Shared();

  struct Region {
    std::shared_ptr<UiTexture> texture;
    Rect pixels;  // where the w x h block landed
  };
  // Copies w x h premultiplied RGBA pixels (bottom row first).
  Region Add(int w, int h, const uint8_t* rgba);
  // A small solid white block, for untextured quads: sample its centre.
  const Region& white() const { return _white; }
  size_t pageCount() const { return _pages.size(); }

 private:
  struct Page {
    std::shared_ptr<UiTexture> texture;
    int cursorX = 0, shelfY = 0, shelfHeight = 0;
  };
  bool Place(Page& page, int w, int h, int& x, int& y);

  int _pageSize;
  std::vector<Page> _pages;
  Region _white;
};

}  // namespace rubble
