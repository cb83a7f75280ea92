#include <gtest/gtest.h>

#include <fstream>

#include "e2e/game_run.h"
#include "e2e/picture.h"
#include "platform/math.h"
#include "support/temp_dir.h"

namespace rubble {
namespace {

using test::Picture;

// Plays the real game offscreen with a script that ends in a screenshot.
class Screenshots : public ::testing::Test {
 protected:
  bool Shoot(const std::string& script, int frames, Picture& out,
             std::vector<std::string> extra = {}) {
    auto png = dir.path() / "shot.png";
    std::string full = script + std::to_string(frames - 2) + " screenshot " + png.string() + "\n";
    extra.insert(extra.end(), {"--seed", "3", "--width", "960", "--height", "540"});
    int rc = test::RunGame(dir.path(), full, frames, "--offscreen", extra);
    if (rc == 1) return false;  // no GL context here
    return out.Load(png);
  }
  test::TempDir dir;
};

TEST_F(Screenshots, DowntownShowsSkyBuildingsAndTheMenu) {
  Picture p;
  if (!Shoot("", 40, p)) GTEST_SKIP() << "no offscreen GL context";
  // Sky: blue along the top, where only the tallest towers reach.
  int blue = 0;
  for (int i = 0; i < 40; ++i) {
    Color c = p.At(0.025f * static_cast<float>(i), 0.16f);
    blue += c.b > c.r + 0.15f;
  }
  EXPECT_GT(blue, 20);
  // Buildings: the middle band is not all sky colour (buildings of any
  // colour, glass included, are less blue than the sky).
  int unlike = 0;
  for (int i = 0; i < 40; ++i) {
    Color c = p.At(0.025f * static_cast<float>(i), 0.65f);
    unlike += c.b < c.r + 0.2f;
  }
  EXPECT_GT(unlike, 8);
  // The menu: bright weapon buttons on the dark strip along the bottom.
  float brightest = 0;
  for (int i = 0; i < 20; ++i) {
    Color c = p.At(0.055f + 0.002f * static_cast<float>(i), 0.86f);
    brightest = std::max(brightest, c.r + c.g + c.b);
  }
  EXPECT_GT(brightest, 2.2f);
  Color strip = p.At(0.006f, 0.87f);  // left of the first button, whatever the strip holds
  EXPECT_LT(strip.r + strip.g + strip.b, 1.6f);
}

TEST_F(Screenshots, NukeTurnsTheSkyToItsColours) {
  Picture p;
  // The nuke bursts at about frame 85; its sky holds for 15 seconds.
  if (!Shoot("5 select Nuke\n10 tap @-5,24,0\n", 120, p)) GTEST_SKIP() << "no offscreen GL context";
  Color top = p.At(0.5f, 0.05f);
  EXPECT_GT(top.r, top.b);  // the burnt orange sky, not blue
}

TEST_F(Screenshots, AnOpenPanelShowsItsCardWithStepButtonsOverTheCity) {
  Picture p;
  if (!Shoot("5 select Bomb\n6 select Bomb\n", 30, p)) GTEST_SKIP() << "no offscreen GL context";
  // Across the middle of the screen: the dark card, and on its right the
  // orange minus and plus buttons around a darker value box.
  int orange = 0, dark = 0;
  for (int i = 0; i < 100; ++i) {
    Color c = p.At(0.25f + 0.005f * static_cast<float>(i), 0.49f);
    orange += c.r > 0.8f && c.g > 0.45f && c.g < 0.75f && c.b < 0.35f;
    dark += c.r + c.g + c.b < 0.75f;
  }
  EXPECT_GT(orange, 8);
  EXPECT_GT(dark, 30);
}

TEST_F(Screenshots, ALightningStrikeLightsUpTheSky) {
  Picture p;
  if (!Shoot("5 select Lightning\n37 tap @0,20,0\n", 40, p))
    GTEST_SKIP() << "no offscreen GL context";
  Color sky = p.At(0.3f, 0.05f);
  EXPECT_GT(sky.r + sky.g + sky.b, 2.4f);  // the plain sky there is about 1.9
}

// The harbour's water shows as a band between the quay and the weapon bar;
// a nuke (far to the left, clear of the samples) drains it and bares the quay
// wall there, which then looks like the wall just above.
TEST_F(Screenshots, TheHarbourWaterShowsAndANukeDrainsIt) {
  auto wallDownToTheBar = [](const Picture& p) {
    int same = 0;
    for (int i = 0; i < 12; ++i) {
      float u = 0.72f + 0.02f * static_cast<float>(i);
      Color band = p.At(u, 0.8f), wall = p.At(u, 0.76f);
      same += std::fabs(band.r - wall.r) + std::fabs(band.g - wall.g) + std::fabs(band.b - wall.b) <
              0.15f;
    }
    return same;
  };
  Picture calm, drained;
  if (!Shoot("", 30, calm, {"--city", "3"})) GTEST_SKIP() << "no offscreen GL context";
  Color water = calm.At(0.8f, 0.8f);
  EXPECT_GT(water.b, water.r + 0.2f);  // blue water
  EXPECT_LT(wallDownToTheBar(calm), 2);
  ASSERT_TRUE(Shoot("5 select Nuke\n10 tap @-28,16,0\n", 110, drained, {"--city", "3"}));
  EXPECT_GT(wallDownToTheBar(drained), 9);
}

}  // namespace
}  // namespace rubble
