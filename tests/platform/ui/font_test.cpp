/*
 * Checks that a Font can draw text whatever happens to its file. Damaged, missing and wrong files
 * are offered to Load, which must refuse them, and ExpectDrawable then asks the same font for
 * glyphs, which come from built-in letters instead. Other tests check that a failed load leaves an
 * earlier good one in place, and that glyphs land in the atlas given to the font. The font goes on
 * drawing into that atlas after the load, so the atlas is declared first and outlives it.
 */
#include <fstream>
#include <iterator>
#include <random>

#include "support/temp_dir.h"
#include "ui_test_support.h"

namespace rubble::test {
namespace {

const std::string kDejaVu = Font::DefaultPath();

// An unreadable path gives an empty string, not an error; the size check in the damaged-font test
// catches that.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every glyph a label needs is there, from the font or from the built-in letters.
void ExpectDrawable(Font& font) {
  // 0x4E2D is a Chinese character, here to show that a glyph far outside Latin still gets
  // something to draw.
  for (uint32_t c : {uint32_t('A'), uint32_t('g'), uint32_t('0'), uint32_t('?'), 0x4E2Du}) {
    SCOPED_TRACE(c);
    const Font::Glyph& g = font.GetGlyph(c, 40);
    EXPECT_GT(g.advance, 10);
    ASSERT_NE(g.texture, nullptr);
    EXPECT_GT(g.quad.width, 2);
    EXPECT_GT(g.quad.height, 2);
  }
  // A space takes up width but has nothing to draw.
  EXPECT_EQ(font.GetGlyph(' ', 40).texture, nullptr);
  EXPECT_GT(font.GetGlyph(' ', 40).advance, 5);
  Font::LineMetrics m = font.Metrics(40);
  EXPECT_GT(m.ascent, 20);
  EXPECT_LT(m.descent, 0);
}

class FontTest : public UiTest {
 protected:
  TempDir dir;
  UiAtlas atlas{512};
};

TEST_F(FontTest, ADamagedFontIsRefusedWithAReasonAndTheBuiltInLettersDraw) {
  const std::string good = Bytes(kDejaVu);
  ASSERT_GT(good.size(), 100000u);
  // A fixed seed, so the noise is the same on each run.
  std::mt19937 random(11);
  std::string noise(300000, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  // The first 12 bytes of the font in front of noise: a table directory that lies.
  std::string lying = good.substr(0, 400) + noise;
  struct Case {
    const char* name;
    std::string bytes;
  };
  for (const Case& c : std::vector<Case>{{"empty", ""},
                                         {"cut after 1000 bytes", good.substr(0, 1000)},
                                         {"cut after 20000 bytes", good.substr(0, 20000)},
                                         {"cut after 100000 bytes", good.substr(0, 100000)},
                                         {"cut after 300000 bytes", good.substr(0, 300000)},
                                         {"cut after 600000 bytes", good.substr(0, 600000)},
                                         {"random bytes", noise},
                                         {"a good header over random bytes", lying}}) {
    SCOPED_TRACE(c.name);
    auto path = dir.path() / "DejaVuSans.ttf";
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before Load opens it.
    std::ofstream(path, std::ios::binary) << c.bytes;
    Font font;
    std::string error;
    EXPECT_FALSE(font.Load(path.string(), atlas, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(font.loaded());
    ExpectDrawable(font);
  }
}

TEST_F(FontTest, APathThatIsNotAFontFileIsRefused) {
  Font font;
  std::string error;
  EXPECT_FALSE(font.Load((dir.path() / "missing.ttf").string(), atlas, &error));
  EXPECT_EQ(error, "there is no such file");
  EXPECT_FALSE(font.Load(dir.path().string(), atlas, &error));
  EXPECT_EQ(error, "it is not a file");
  ExpectDrawable(font);
}

TEST_F(FontTest, AGoodFontLoadsAndKeepsDrawingWhenALaterLoadFails) {
  Font font;
  ASSERT_TRUE(font.Load(kDejaVu, atlas));
  ExpectDrawable(font);
  float advance = font.GetGlyph('M', 40).advance;
  EXPECT_GT(font.Kerning('A', 'V', 40), -20);
  std::ofstream(dir.path() / "bad.ttf") << "not a font";
  EXPECT_FALSE(font.Load((dir.path() / "bad.ttf").string(), atlas));
  EXPECT_TRUE(font.loaded());
  // The width noted before the failed load must still hold, so the good font's data has to survive
  // it.
  EXPECT_EQ(font.GetGlyph('M', 40).advance, advance);
}

// A refused font still draws its built-in letters into the atlas it was
// given, so a font with an atlas of its own never fills the shared one.
TEST_F(FontTest, ARefusedFontDrawsItsBuiltInLettersIntoItsOwnAtlas) {
  for (bool fromFile : {false, true}) {
    SCOPED_TRACE(fromFile ? "from a missing file" : "from bytes");
    UiAtlas own{256};
    Font font;
    EXPECT_FALSE(fromFile ? font.Load((dir.path() / "missing.ttf").string(), own)
                          : font.LoadBytes("not a font", own));
    // The texture of the atlas's white sprite stands for the atlas here: a glyph with the same
    // texture went into own.
    for (uint32_t c : {uint32_t('A'), 0x4E2Du})
      EXPECT_EQ(font.GetGlyph(c, 13).texture, own.white().texture.get());
  }
}

TEST_F(FontTest, ALabelLaysOutWithTheBuiltInLetters) {
  // No Load at all: a new font starts out with the built-in letters.
  Font fallback;
  SceneObject* o = CreateUiObject("Label", root());
  o->GetComponent<RectTransform>()->Place({0, 0}, {600, 200}, {100, 100});
  auto* t = o->AddComponent<Text>();
  t->SetFont(&fallback);
  t->SetFontSize(40);
  t->SetText("Weather: Day");
  const auto& glyphs = t->Layout(1);
  EXPECT_EQ(glyphs.size(), 11u);  // every character but the space
  EXPECT_GT(t->layoutSize().x, 200);
}

}  // namespace
}  // namespace rubble::test
