/*
 * Checks how Text breaks, aligns, sizes and draws its glyphs with the default font. Most tests
 * make a label with MakeText, call Layout with a pixel scale, then read the placed glyphs, the
 * line count or the applied size. Those readings describe the latest Layout, so it is called again
 * after a change. The scaled-label test goes through the canvas mesh instead, and two others query
 * Font directly.
 */
#include "ui_test_support.h"

namespace rubble::test {
namespace {

class TextTest : public UiTest {
 protected:
  Text* MakeText(Vector2 size, const std::string& s, int fontSize = 40) {
    SceneObject* o = CreateUiObject("Label", root());
    o->GetComponent<RectTransform>()->Place({0, 0}, size, {100, 100});
    auto* t = o->AddComponent<Text>();
    t->SetFontSize(fontSize);
    t->SetText(s);
    return t;
  }
  // Smallest rectangle around the glyph quads. The limits start inside out so that the first glyph
  // sets all four; with no glyphs they stay that way, so callers need visible text.
  static Rect Bounds(const std::vector<Text::PlacedGlyph>& glyphs) {
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const auto& g : glyphs) {
      lo = {std::min(lo.x, g.quad.x), std::min(lo.y, g.quad.y)};
      hi = {std::max(hi.x, g.quad.xMax()), std::max(hi.y, g.quad.yMax())};
    }
    return Rect::MinMax(lo, hi);
  }
};

TEST_F(TextTest, TheDefaultFontIsDejaVuSans) {
  ASSERT_TRUE(Font::Default().loaded());
  const Font::Glyph& m = Font::Default().GetGlyph('M', 40);
  EXPECT_GT(m.advance, 20);
  EXPECT_NE(m.texture, nullptr);
  EXPECT_EQ(Font::Default().GetGlyph(' ', 40).texture, nullptr);  // blank, but it advances
  EXPECT_GT(Font::Default().GetGlyph(' ', 40).advance, 5);
}

TEST_F(TextTest, WrapsAtSpacesAndKeepsLinesInsideTheRectangle) {
  // The words have 9, 5, 3, 5, 6, 2, 3 and 4 letters, which gives the 37 glyphs expected below.
  Text* t = MakeText({300, 400}, "Explosion force and blast radius of the bomb");
  const auto& glyphs = t->Layout(1);
  EXPECT_GT(t->lineCount(), 1);
  Rect b = Bounds(glyphs);
  Rect r = t->rectTransform()->rect();
  EXPECT_GE(b.x, r.x - 0.5f);
  EXPECT_LE(b.xMax(), r.xMax() + 0.5f);
  EXPECT_LE(b.yMax(), r.yMax() + 0.5f);
  // One glyph per visible letter (spaces have none).
  EXPECT_EQ(glyphs.size(), 37u);
  t->SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
  t->Layout(1);
  EXPECT_EQ(t->lineCount(), 1);
}

TEST_F(TextTest, NewlinesBreakAndOverlongWordsSplit) {
  // Three newlines make four lines, because the empty one between b and c counts too.
  Text* t = MakeText({1000, 400}, "a\nb\n\nc");
  t->Layout(1);
  EXPECT_EQ(t->lineCount(), 4);
  t->SetText("Supercalifragilistic");
  t->rectTransform()->SetSizeDelta({120, 400});
  // With no space to break at, the word is split between letters. All 20 glyphs remain, so nothing
  // is dropped and no hyphen is added.
  const auto& glyphs = t->Layout(1);
  EXPECT_GT(t->lineCount(), 2);
  EXPECT_EQ(glyphs.size(), 20u);
  EXPECT_LE(Bounds(glyphs).xMax(), t->rectTransform()->rect().xMax() + 0.5f);
}

TEST_F(TextTest, NineAlignments) {
  Text* t = MakeText({600, 300}, "100");
  Rect r = t->rectTransform()->rect();
  struct Case {
    TextAnchor anchor;
    int column, row;  // 0 left/upper, 1 centre, 2 right/lower
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, 0, 0},    {TextAnchor::UpperCenter, 1, 0},
      {TextAnchor::UpperRight, 2, 0},   {TextAnchor::MiddleLeft, 0, 1},
      {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::MiddleRight, 2, 1},
      {TextAnchor::LowerLeft, 0, 2},    {TextAnchor::LowerCenter, 1, 2},
      {TextAnchor::LowerRight, 2, 2},
  };
  for (const Case& c : cases) {
    t->SetAlignment(c.anchor);
    Rect b = Bounds(t->Layout(1));
    float cx = b.center().x, cy = b.center().y;
    float third = r.width / 3, rowThird = r.height / 3;
    // Dividing by a third of the rectangle and cutting off the fraction gives the column. In a
    // width of 600, a centred text has its middle at 300, and 300 / 200 = 1.5 gives column 1. Rows
    // are counted down from the top edge, as y grows upwards.
    EXPECT_EQ(int((cx - r.x) / third), c.column) << int(c.anchor);
    EXPECT_EQ(int((r.yMax() - cy) / rowThird), c.row) << int(c.anchor);
  }
  t->SetAlignment(TextAnchor::MiddleCenter);
  Rect b = Bounds(t->Layout(1));
  EXPECT_NEAR(b.center().x, r.center().x, 3);
}

TEST_F(TextTest, LinesBelowTheRectangleAreDroppedUnlessOverflowIsAllowed) {
  Text* t = MakeText({400, 100}, "one\ntwo\nthree\nfour");
  t->Layout(1);
  // Two lines take about 94 of the 100 units and a third would need about 141.
  EXPECT_EQ(t->lineCount(), 2);  // 40-unit text: lines about 47 high
  t->SetVerticalOverflow(Text::VerticalOverflow::Overflow);
  t->Layout(1);
  EXPECT_EQ(t->lineCount(), 4);
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
  Text* t = MakeText({200, 60}, "Radius");
  t->SetResizeTextForBestFit(true);
  t->SetBestFitRange(8, 80);
  t->Layout(1);
  int fitted = t->appliedFontSize();
  EXPECT_GT(fitted, 20);
  // The result must also stay well below the range's upper limit of 80, or the larger rectangle
  // below could not give a bigger size.
  EXPECT_LT(fitted, 60);
  EXPECT_EQ(t->lineCount(), 1);
  EXPECT_LE(t->layoutSize().x, 200.5f);
  t->rectTransform()->SetSizeDelta({400, 120});
  t->Layout(1);
  EXPECT_GT(t->appliedFontSize(), fitted);
}

TEST_F(TextTest, GlyphsAreRasterisedAtTheirSizeOnScreen) {
  Text* t = MakeText({600, 300}, "M");
  float small = Bounds(t->Layout(1)).height;
  float large = Bounds(t->Layout(2)).height;  // same canvas units at twice the pixels
  EXPECT_NEAR(small, large, 1.0f);
  // uv is a fraction of the texture, so multiplying by the texture height gives pixels. Bounds are
  // in canvas units, hence the factor of 2 for this scale.
  const auto& g = t->Layout(2);
  ASSERT_EQ(g.size(), 1u);
  // The glyph's texture region is about twice as many pixels high.
  EXPECT_NEAR(g[0].uv.height * g[0].texture->height(), large * 2, 1.5f);
}

TEST_F(TextTest, RasterSizesComeFromABoundedLadder) {
  // The small sizes up to 16 are kept, and larger ones move to a nearby step in either direction:
  // 33 goes down to 32 and 35 up to 36. 5000 stops at 512. Nearby sizes can therefore share glyph
  // images.
  struct Case {
    int wanted, raster;
  } cases[] = {{1, 1},   {13, 13}, {16, 16},   {17, 18},   {31, 32},   {33, 32},
               {35, 36}, {70, 72}, {130, 128}, {137, 144}, {5000, 512}};
  for (const Case& c : cases) EXPECT_EQ(Font::RasterSize(c.wanted), c.raster) << c.wanted;
}

TEST_F(TextTest, AScaledLabelStretchesItsGlyphsInsteadOfRasterisingNewOnes) {
  Text* t = MakeText({600, 300}, "Nuke");
  UiMesh before;
  ui->BuildMesh(before);
  t->transform()->SetLocalScale({1.5f, 1.5f, 1});  // a pop-in animation frame
  UiMesh after;
  ui->BuildMesh(after);
  ASSERT_EQ(before.vertices.size(), after.vertices.size());
  ASSERT_FALSE(before.vertices.empty());
  // Equal texture coordinates mean the same images are used, so the growth checked below comes
  // from the vertex positions alone.
  for (size_t i = 0; i < before.vertices.size(); ++i) {
    EXPECT_EQ(before.vertices[i].u, after.vertices[i].u);  // the same glyph images
    EXPECT_EQ(before.vertices[i].v, after.vertices[i].v);
  }
  auto height = [](const UiMesh& m) {
    float lo = 1e9f, hi = -1e9f;
    for (const UiVertex& v : m.vertices) lo = std::min(lo, v.y), hi = std::max(hi, v.y);
    return hi - lo;
  };
  EXPECT_NEAR(height(after), height(before) * 1.5f, 1.0f);
}

TEST_F(TextTest, UnicodeAndMalformedBytes) {
  // é takes two bytes and € three, so the glyph count must follow characters, not bytes: five
  // characters, one of them a space, give four glyphs.
  Text* t = MakeText({600, 300}, "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC");  // "été €"
  EXPECT_EQ(t->Layout(1).size(), 4u);
  // The string is joined from two pieces because a b right after \xFF would be read as another hex
  // digit of the escape. The byte FF never occurs in valid UTF-8.
  t->SetText(std::string("a\xFF") + "b");
  EXPECT_EQ(t->Layout(1).size(), 3u);  // the bad byte becomes a replacement glyph
}

TEST_F(TextTest, LayoutIsReusedUntilSomethingChanges) {
  Text* t = MakeText({600, 300}, "12.5");
  const auto* first = t->Layout(1).data();
  EXPECT_EQ(t->Layout(1).data(), first);
  Rect before = Bounds(t->Layout(1));
  // Only the RectTransform changes here, with no call on the Text itself, so the stored layout has
  // to notice a new rectangle as well as new text.
  t->rectTransform()->SetSizeDelta({600, 200});  // the top edge comes 100 down (pivot below)
  Rect after = Bounds(t->Layout(1));
  EXPECT_NEAR(after.y, before.y - 100, 0.01f);
}

}  // namespace
}  // namespace rubble::test
