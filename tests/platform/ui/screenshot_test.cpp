/*
 * Draws interface scenes with the real renderer into an offscreen window and checks single pixels
 * of the result. One window serves the whole suite, while each test gets a fresh engine with the
 * UI and render systems and a camera whose background colour is known. A test builds its objects,
 * calls Draw to run a frame and fill the pixel buffer, then samples it with At. A PNG of the frame
 * is also written to the test temp directory for viewing.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render.h"
#include "platform/render/screenshot.h"
#include "platform/window.h"
#include "support/offscreen_window.h"
#include "ui_test_support.h"

namespace rubble::test {
namespace {

struct Rgb {
  int r, g, b;
};

// The interface drawn by the real renderer through SDL's offscreen driver.
class UiScreenshot : public ::testing::Test {
 protected:
  static constexpr int kWidth = 540, kHeight = 960;
  // Static, so the window outlives the engines of the single tests. If it cannot be opened it
  // stays null and error holds the reason, which SetUp prints when it skips.
  static void SetUpTestSuite() { window = OpenOffscreenWindow(kWidth, kHeight, error); }
  static void TearDownTestSuite() { window.reset(); }

  void SetUp() override {
    // The skip returns from SetUp at once and the test body does not run, so nothing below touches
    // a null window.
    if (!window) GTEST_SKIP() << "no OpenGL ES context with the offscreen driver: " << error;
    Screen::SetSize(window->drawableWidth(), window->drawableHeight());
    engine = std::make_unique<Engine>();
    engine->AddSystem<UiSystem>();
    renderer = &engine->AddSystem<RenderSystem>(window);
    ASSERT_TRUE(renderer->drawing());
    SceneObject* cam = SceneObject::Create("Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->backgroundColor = Color::FromHex(0x1B3A5C);
  }
  // Drops the engine but keeps the window, which the next test's RenderSystem draws into.
  void TearDown() override { engine.reset(); }

  void Draw() {
    engine->Frame(1.0f / 60);
    ASSERT_TRUE(renderer->ReadPixels(pixels, width, height));
  }
  // y up, like the interface.
  Rgb At(Vector2 p) const {
    // Rows are stored from the top while interface y grows upwards, so y is flipped: with a height
    // of 960, p.y = 10 reads row 949. The point must lie inside the picture and Draw must have
    // run, since the index is not checked.
    int x = int(p.x), y = height - 1 - int(p.y);
    const unsigned char* q = &pixels[(size_t(y) * width + x) * 4];
    return {q[0], q[1], q[2]};
  }

  static inline std::shared_ptr<Window> window;
  static inline std::string error;
  std::unique_ptr<Engine> engine;
  RenderSystem* renderer = nullptr;
  std::vector<unsigned char> pixels;
  int width = 0, height = 0;
};

TEST_F(UiScreenshot, PanelWithTextAndAPartlyFilledRadialImage) {
  Canvas* canvas = CreateCanvas("Canvas");
  canvas->SetReferenceResolution({1080, 1920});  // the window is half of it: scale 0.5
  SceneObject* panelObject = CreateUiObject("Panel", canvas->transform());
  auto* panelRt = panelObject->GetComponent<RectTransform>();
  // 900 by 700 canvas units become 450 by 350 pixels at scale 0.5. GetWorldRect answers in pixels,
  // so its results can go straight to At.
  panelRt->Place({0.5f, 0.5f}, {900, 700});
  auto* panel = panelObject->AddComponent<Image>();
  panel->SetSprite(SpriteFactory::RoundedRect(40));
  panel->SetType(Image::Type::Sliced);
  panel->SetColor(Color::FromHex(0x20232A));

  SceneObject* titleObject = CreateUiObject("Title", panelObject->transform());
  titleObject->GetComponent<RectTransform>()->Place({0.5f, 1}, {820, 110}, {0, -30});
  auto* title = titleObject->AddComponent<Text>();
  title->SetText("Blast radius " + FormatGeneralNumber(12.5f));
  title->SetFontSize(72);
  title->SetAlignment(TextAnchor::MiddleCenter);

  SceneObject* buttonObject = CreateUiObject("WeaponButton", panelObject->transform());
  buttonObject->GetComponent<RectTransform>()->Place({0.5f, 0}, {360, 360}, {0, 60});
  auto* icon = buttonObject->AddComponent<Image>();
  // Later shapes paint over earlier ones. Both colours are greys, so no part of the icon can pass
  // the isOrange test below. Bake keeps one sprite per name, so a different icon needs a name of
  // its own.
  icon->SetSprite(VectorIcon(128)
                      .SetColor(Color::FromHex(0x3C4048))
                      .Disc({0.5f, 0.5f}, 0.48f)
                      .SetColor(Color::FromHex(0xE0E0E0))
                      .Disc({0.45f, 0.42f}, 0.22f)
                      .Line({0.6f, 0.6f}, {0.75f, 0.78f}, 0.06f)
                      .Bake("test.screenshot.bomb"));
  SceneObject* cooldownObject = CreateUiObject("Cooldown", buttonObject->transform());
  cooldownObject->GetComponent<RectTransform>()->Stretch();
  auto* cooldown = cooldownObject->AddComponent<Image>();
  cooldown->SetSprite(SpriteFactory::Circle(128));
  cooldown->SetColor({1, 0.55f, 0.1f, 1});
  cooldown->SetType(Image::Type::Filled);
  cooldown->SetFillMethod(Image::FillMethod::Radial360);
  cooldown->SetFillAmount(0.3f);

  Draw();
  std::string path = ::testing::TempDir() + "rubble_ui_panel.png";
  ASSERT_TRUE(WritePng(path, pixels, width, height));
  std::cout << "UI screenshot: " << path << "\n";

  // The background around the panel, the panel itself.
  Rgb sky = At({10, 10});
  EXPECT_NEAR(sky.b, 0x5C, 6);
  Rect panelRect = panelRt->GetWorldRect();
  EXPECT_NEAR(panelRect.width, 450, 0.01f);
  // The button is 180 pixels wide in the middle of the 450-pixel panel and starts 135 in, so a
  // point 30 in at mid-height shows bare panel.
  Rgb inPanel = At({panelRect.x + 30, panelRect.center().y});
  EXPECT_NEAR(inPanel.r, 0x20, 4);
  EXPECT_NEAR(inPanel.b, 0x2A, 4);
  Rgb corner = At({panelRect.x + 1, panelRect.y + 1});  // rounded off
  EXPECT_NEAR(corner.b, 0x5C, 12);

  // The title: white glyph pixels and panel-coloured gaps along its row.
  Rect t = titleObject->GetComponent<RectTransform>()->GetWorldRect();
  int bright = 0, dark = 0;
  // Walks one pixel row through the middle of the title. The panel's red is 32, so bare panel
  // counts as dark, and the blended pixels at glyph edges may count as neither.
  for (float x = t.x; x < t.xMax(); x += 1) {
    Rgb p = At({x, t.center().y});
    if (p.r > 200 && p.g > 200 && p.b > 200) ++bright;
    if (p.r < 60) ++dark;
  }
  EXPECT_GT(bright, 20);
  EXPECT_GT(dark, 100);

  // The cooldown: 30% from the bottom, clockwise, covers the lower-left
  // quarter and part of the upper left; the right half shows the icon.
  Rect b = buttonObject->GetComponent<RectTransform>()->GetWorldRect();
  Vector2 c = b.center();
  float q = b.width * 0.25f;
  // The cooldown colour is about (255, 140, 26) in bytes, and the limits leave room around it.
  auto isOrange = [](Rgb p) { return p.r > 200 && p.g > 100 && p.g < 170 && p.b < 60; };
  EXPECT_TRUE(isOrange(At({c.x - q, c.y - q})));
  // 30% of a turn is 108 degrees: 90 for the lower-left quarter and 18 more above the left axis.
  // This point is about 11 degrees above that axis, so it is covered. The last point below, at
  // about 63 degrees, is not.
  EXPECT_TRUE(isOrange(At({c.x - q, c.y + q * 0.2f})));
  EXPECT_FALSE(isOrange(At({c.x + q, c.y - q})));
  EXPECT_FALSE(isOrange(At({c.x + q, c.y + q})));
  EXPECT_FALSE(isOrange(At({c.x - q * 0.5f, c.y + q})));
}

}  // namespace
}  // namespace rubble::test

namespace rubble::test {
namespace {

TEST_F(UiScreenshot, ColourPickerShowsItsHueBarSquareAndPreview) {
  Canvas* canvas = CreateCanvas("Canvas");
  canvas->SetReferenceResolution({1080, 1920});
  ColorPicker* picker = ColorPicker::Create(canvas->transform());
  picker->SetColor({0.2f, 0.5f, 0.9f, 1});
  Draw();
  std::string path = ::testing::TempDir() + "rubble_ui_color_picker.png";
  ASSERT_TRUE(WritePng(path, pixels, width, height));
  std::cout << "UI screenshot: " << path << "\n";

  Rect hue = picker->hueBar()->rectTransform()->GetWorldRect();
  // Samples stay 3 pixels inside the edges here and in the square, so they miss the border but sit
  // close to the end values.
  Rgb left = At({hue.x + 3, hue.center().y});
  Rgb third = At({hue.x + hue.width / 3, hue.center().y});
  EXPECT_GT(left.r, 230);  // red at the start of the hue circle
  EXPECT_LT(left.b, 40);
  EXPECT_GT(third.g, 230);  // green a third of the way
  Rect sv = picker->saturationValueArea()->rectTransform()->GetWorldRect();
  Rgb white = At({sv.x + 3, sv.yMax() - 3});  // no saturation, full value
  EXPECT_GT(white.r + white.g + white.b, 3 * 235);
  Rgb black = At({sv.xMax() - 3, sv.y + 3});  // no value
  EXPECT_LT(black.r + black.g + black.b, 3 * 20);
  // The picked colour has a hue of about 214 degrees. At full saturation and value that is roughly
  // (0, 109, 255), which is why only blue is high and red is near zero.
  Rgb pure = At({sv.xMax() - 3, sv.yMax() - 3});  // the hue itself: blue-ish
  EXPECT_GT(pure.b, 200);
  EXPECT_LT(pure.r, 60);
  Rect preview = picker->preview()->rectTransform()->GetWorldRect();
  Rgb swatch = At(preview.center());
  EXPECT_NEAR(swatch.r, 0.2f * 255, 4);
  EXPECT_NEAR(swatch.g, 0.5f * 255, 4);
  EXPECT_NEAR(swatch.b, 0.9f * 255, 4);
}

}  // namespace
}  // namespace rubble::test
