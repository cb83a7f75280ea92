#include <gtest/gtest.h>

#include "platform/ui.h"

namespace rubble {
namespace {

float Alpha(const Sprite& s, int x, int y) {
  const uint8_t* p = s.texture()->Pixel(int(s.rect().x) + x, int(s.rect().y) + y);
  return p[3] / 255.0f;
}

TEST(SpriteFactory, CirclesRingsAndDots) {
  auto circle = SpriteFactory::Circle(32);
  ASSERT_EQ(circle->size(), (Vector2{32, 32}));
  EXPECT_EQ(Alpha(*circle, 16, 16), 1);
  EXPECT_EQ(Alpha(*circle, 0, 0), 0);
  EXPECT_GT(Alpha(*circle, 16, 0), 0.3f);  // the rim is soft, not cut
  auto ring = SpriteFactory::Ring(32, 4);
  EXPECT_EQ(Alpha(*ring, 16, 16), 0);  // hollow
  EXPECT_EQ(Alpha(*ring, 16, 1), 1);
  EXPECT_EQ(SpriteFactory::Dot(20, false), SpriteFactory::Circle(20));
  EXPECT_EQ(Alpha(*SpriteFactory::Dot(20, true), 10, 10), 0);
}

TEST(SpriteFactory, RoundedRectanglesAreSlicedAtTheirCorners) {
  auto filled = SpriteFactory::RoundedRect(10);
  Vector4 b = filled->border();
  EXPECT_GE(b.x, 10);
  EXPECT_EQ(b.x, b.z);
  int w = int(filled->size().x);
  EXPECT_EQ(Alpha(*filled, 0, 0), 0);  // the rounded corner
  EXPECT_EQ(Alpha(*filled, w / 2, w / 2), 1);
  EXPECT_EQ(Alpha(*filled, w / 2, 0), 1);  // the straight edge reaches the border
  auto outline = SpriteFactory::RoundedRect(10, 3);
  EXPECT_EQ(Alpha(*outline, w / 2, w / 2), 0);
  EXPECT_EQ(Alpha(*outline, w / 2, 1), 1);
}

TEST(SpriteFactory, ArrowPiecesPointRight) {
  auto head = SpriteFactory::ArrowHead(40);
  EXPECT_GT(Alpha(*head, 36, 20), 0.5f);  // near the tip on the axis
  EXPECT_EQ(Alpha(*head, 36, 36), 0);     // off the axis at the tip end
  EXPECT_EQ(Alpha(*head, 6, 20), 1);      // the wide base on the left
  auto shaft = SpriteFactory::ArrowShaft(64, 10);
  EXPECT_EQ(Alpha(*shaft, 32, 10), 1);
  EXPECT_EQ(Alpha(*shaft, 32, 0), 0);
  EXPECT_GT(shaft->border().x, 0);  // stretches along x
  auto tail = SpriteFactory::ArrowTail(32);
  EXPECT_EQ(Alpha(*tail, 16, 16), 1);
  EXPECT_EQ(Alpha(*tail, 31, 16), 1);  // the stub joins the shaft at the right edge
  EXPECT_EQ(Alpha(*tail, 0, 16), 0);
}

TEST(SpriteFactory, SpritesAreCachedByTheirParameters) {
  EXPECT_EQ(SpriteFactory::RoundedRect(7, 1), SpriteFactory::RoundedRect(7, 1));
  EXPECT_NE(SpriteFactory::RoundedRect(7, 1), SpriteFactory::RoundedRect(7, 2));
}

TEST(UiAtlas, RegionsDoNotOverlapAndRepeatTheirEdges) {
  UiAtlas atlas(64);
  std::vector<UiAtlas::Region> regions;
  for (int i = 0; i < 12; ++i) {
    int w = 5 + i * 3, h = 4 + (i % 4) * 5;
    std::vector<uint8_t> px(size_t(w) * h * 4, uint8_t(10 + i));
    regions.push_back(atlas.Add(w, h, px.data()));
  }
  EXPECT_GT(atlas.pageCount(), 1u);
  for (size_t i = 0; i < regions.size(); ++i)
    for (size_t j = i + 1; j < regions.size(); ++j) {
      if (regions[i].texture != regions[j].texture) continue;
      Rect a = regions[i].pixels, b = regions[j].pixels;
      // Including the 1-pixel frames, the blocks only touch.
      bool apart = a.xMax() + 1 <= b.x - 1 || b.xMax() + 1 <= a.x - 1 || a.yMax() + 1 <= b.y - 1 ||
                   b.yMax() + 1 <= a.y - 1;
      EXPECT_TRUE(apart) << i << " " << j;
    }
  const UiAtlas::Region& r = regions[3];
  const uint8_t* frame = r.texture->Pixel(int(r.pixels.x) - 1, int(r.pixels.y));
  EXPECT_EQ(frame[0], 13);  // the frame repeats the edge
  // A region larger than a page gets its own.
  std::vector<uint8_t> big(100 * 20 * 4, 255);
  UiAtlas::Region large = atlas.Add(100, 20, big.data());
  EXPECT_EQ(large.texture->width(), 102);  // just big enough, with its frame
  EXPECT_EQ(large.texture->height(), 22);
  EXPECT_EQ(large.pixels, Rect(1, 1, 100, 20));
}

TEST(VectorIcon, ShapesAreAntiAliasedAndPaintedInOrder) {
  VectorIcon icon(64);
  icon.SetColor(Color::Red()).Disc({0.5f, 0.5f}, 0.4f);
  icon.SetColor(Color::Blue()).Line({0.1f, 0.5f}, {0.9f, 0.5f}, 0.1f);
  icon.SetColor(Color::Green()).Polygon({{0.0f, 0.0f}, {0.25f, 0.0f}, {0.0f, 0.25f}});
  icon.SetColor(Color::White()).Arc({0.5f, 0.5f}, 0.45f, 0, 90, 0.04f);
  const Raster& r = icon.raster();
  EXPECT_EQ(r.Pixel(32, 48), Color::Red());
  EXPECT_EQ(r.Pixel(32, 32), Color::Blue());  // the line over the disc
  EXPECT_EQ(r.Pixel(2, 2), Color::Green());
  Color rim = r.Pixel(32, 57);  // the disc's edge at radius 25.6
  EXPECT_GT(rim.a, 0.05f);
  EXPECT_LT(rim.a, 0.95f);
  // The arc runs counter-clockwise from +x to +y only.
  float a = 0.45f * 64;
  EXPECT_GT(r.Pixel(int(32 + a * 0.7071f), int(32 + a * 0.7071f)).a, 0.5f);
  EXPECT_EQ(r.Pixel(int(32 + a * 0.7071f), int(32 - a * 0.7071f)).a, 0);
  auto sprite = icon.Bake("test.icon");
  EXPECT_EQ(sprite->size(), (Vector2{64, 64}));
  EXPECT_EQ(VectorIcon(8).Bake("test.icon"), sprite);  // baked once per name
}

TEST(ColorSpace, HsvRoundTrip) {
  for (Color c :
       {Color::Red(), Color{0.2f, 0.6f, 0.9f, 1}, Color{1, 1, 0, 1}, Color{0.5f, 0.1f, 0.4f, 1}}) {
    Hsv h = RgbToHsv(c);
    Color back = HsvToRgb(h.h, h.s, h.v);
    EXPECT_NEAR(back.r, c.r, 1e-5f);
    EXPECT_NEAR(back.g, c.g, 1e-5f);
    EXPECT_NEAR(back.b, c.b, 1e-5f);
  }
  EXPECT_NEAR(RgbToHsv(Color::Blue()).h, 2.0f / 3, 1e-6f);
}

}  // namespace
}  // namespace rubble
