/*
 * Packs pixel blocks into texture pages, row by row. Add offers the block to the existing pages
 * through Place, opens a new page if none has room, and writes the block with its frame. The
 * constructor itself calls Add for the white block, so the first page exists from the start.
 */
#include "platform/ui/ui_atlas.h"

#include <algorithm>

namespace rubble {
namespace {
constexpr int kGap = 2;  // the repeated edge frame on both sides
}

UiAtlas::UiAtlas(int pageSize) : _pageSize(pageSize) {
  std::vector<uint8_t> white(4 * 4 * 4, 255);
  _white = Add(4, 4, white.data());
}

UiAtlas& UiAtlas::Shared() {
  static UiAtlas atlas;
  return atlas;
}

bool UiAtlas::Place(Page& page, int w, int h, int& x, int& y) {
  int size = page.texture->width();
  // Starts a new shelf above the tallest entry of the current one; the rest of the old shelf is
  // not used again.
  if (page.cursorX + w + kGap > size) {
    page.shelfY += page.shelfHeight;
    page.cursorX = 0;
    page.shelfHeight = 0;
  }
  if (page.cursorX + w + kGap > size || page.shelfY + h + kGap > page.texture->height())
    return false;
  x = page.cursorX + kGap / 2;
  y = page.shelfY + kGap / 2;
  page.cursorX += w + kGap;
  page.shelfHeight = std::max(page.shelfHeight, h + kGap);
  return true;
}

UiAtlas::Region UiAtlas::Add(int w, int h, const uint8_t* rgba) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  int x = 0, y = 0;
  Page* target = nullptr;
  for (Page& p : _pages)
    if (Place(p, w, h, x, y)) {
      target = &p;
      break;
    }
  if (!target) {
    // The frame counts too, so a 1024 page takes blocks up to 1022 wide. A larger block gets a
    // page of exactly its padded size, where Place succeeds.
    bool fits = w + kGap <= _pageSize && h + kGap <= _pageSize;
    _pages.push_back({fits ? std::make_shared<UiTexture>(_pageSize, _pageSize)
                           : std::make_shared<UiTexture>(w + kGap, h + kGap)});
    target = &_pages.back();
    Place(*target, w, h, x, y);
  }
  // The block with its edge pixels repeated one step outwards.
  int ew = w + 2, eh = h + 2;
  std::vector<uint8_t> padded(size_t(ew) * eh * 4);
  for (int py = 0; py < eh; ++py)
    for (int px = 0; px < ew; ++px) {
      // Clamping repeats the border: for w = 4, px 0 to 5 reads columns 0, 0, 1, 2, 3, 3.
      int sx = std::clamp(px - 1, 0, w - 1), sy = std::clamp(py - 1, 0, h - 1);
      std::copy_n(rgba + (size_t(sy) * w + sx) * 4, 4, &padded[(size_t(py) * ew + px) * 4]);
    }
  target->texture->Write(x - 1, y - 1, ew, eh, padded.data());
  return {target->texture, Rect(float(x), float(y), float(w), float(h))};
}

}  // namespace rubble
