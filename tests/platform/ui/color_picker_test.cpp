#include "ui_test_support.h"

namespace rubble::test {
namespace {

class ColorPickerTest : public UiTest {
 protected:
  void SetUp() override {
    picker = ColorPicker::Create(root());
    picker->onColorChanged.AddListener([this](Color c) { changes.push_back(c); });
  }
  // A point at fractions (fx, fy) of an image's rectangle, in screen pixels.
  static Vector2 At(Image* image, float fx, float fy) {
    Rect r = image->rectTransform()->GetWorldRect();
    return {r.x + r.width * fx, r.y + r.height * fy};
  }
  ColorPicker* picker = nullptr;
  std::vector<Color> changes;
};

TEST_F(ColorPickerTest, PressingTheSquareSetsSaturationAndValue) {
  picker->SetColor(Color::Red());
  EXPECT_TRUE(changes.empty());  // setting from code tells nobody
  Down(At(picker->saturationValueArea(), 0.5f, 0.25f));
  ASSERT_EQ(changes.size(), 1u);
  Hsv h = picker->hsv();
  EXPECT_NEAR(h.h, 0, 1e-4f);
  EXPECT_NEAR(h.s, 0.5f, 0.01f);
  EXPECT_NEAR(h.v, 0.25f, 0.01f);
  EXPECT_NEAR(changes[0].r, 0.25f, 0.01f);
  EXPECT_NEAR(changes[0].g, 0.125f, 0.01f);
  // A drag keeps editing the square, clamped, even outside it; no threshold.
  Move(At(picker->saturationValueArea(), 0.52f, 0.25f));
  EXPECT_EQ(changes.size(), 2u);
  Move(At(picker->saturationValueArea(), 2, 2));
  EXPECT_EQ(picker->color(), Color::Red());
  Up(At(picker->saturationValueArea(), 2, 2));
  EXPECT_EQ(picker->preview()->color(), Color::Red());
}

TEST_F(ColorPickerTest, TheHueBarTurnsTheHue) {
  Down(At(picker->hueBar(), 1.0f / 3, 0.5f));
  Up(At(picker->hueBar(), 1.0f / 3, 0.5f));
  Color c = picker->color();
  EXPECT_NEAR(c.g, 1, 0.02f);
  EXPECT_LT(c.r, 0.05f);
  EXPECT_LT(c.b, 0.05f);
  // The square shows the pure hue.
  EXPECT_NEAR(picker->saturationValueArea()->color().g, 1, 0.02f);
}

TEST_F(ColorPickerTest, ShownAndHiddenAsASceneObjectWithListenersRemovable) {
  picker->sceneObject()->SetActive(false);
  Down(At(picker->saturationValueArea(), 0.5f, 0.5f));
  Up(At(picker->saturationValueArea(), 0.5f, 0.5f));
  EXPECT_TRUE(changes.empty());  // hidden: not under the pointer
  picker->sceneObject()->SetActive(true);
  picker->onColorChanged.RemoveAllListeners();  // what the colour buttons do
  Down(At(picker->saturationValueArea(), 0.5f, 0.5f));
  Up(At(picker->saturationValueArea(), 0.5f, 0.5f));
  EXPECT_TRUE(changes.empty());
  EXPECT_NEAR(picker->hsv().s, 0.5f, 0.01f);
}

TEST_F(ColorPickerTest, SetColorKeepsAlphaAndHueOfGreys) {
  picker->SetColor({0.2f, 0.4f, 0.8f, 0.5f});
  Color c = picker->color();
  EXPECT_NEAR(c.r, 0.2f, 1e-5f);
  EXPECT_NEAR(c.b, 0.8f, 1e-5f);
  EXPECT_EQ(c.a, 0.5f);
  float hue = picker->hsv().h;
  picker->SetColor(Color::Gray());
  EXPECT_EQ(picker->hsv().h, hue);
  EXPECT_EQ(picker->hsv().s, 0);
}

}  // namespace
}  // namespace rubble::test
