#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "e2e/game_run.h"
#include "e2e/picture.h"
#include "support/temp_dir.h"

namespace rubble {
namespace {

using test::Picture;

// Every background of the background page shows behind the city: its
// picture differs from the plain sky's in a visible share of the view.
class BackdropScreenshots : public ::testing::TestWithParam<int> {
 protected:
  bool Shoot(int background, Picture& out) {
    auto png = dir.path() / ("background" + std::to_string(background) + ".png");
    std::string script = "1 call OnBackgroundSelect " + std::to_string(background) +
                         "\n2 key H\n28 screenshot " + png.string() + "\n";
    int rc = test::RunGame(
        dir.path(), script, 30, "--offscreen",
        {"--seed", "4", "--city", std::to_string(GetParam()), "--width", "640", "--height", "360"});
    if (rc == 1) return false;  // no GL context here
    return out.Load(png);
  }
  test::TempDir dir;
};

TEST_P(BackdropScreenshots, EveryBackgroundShowsAgainstThePlainSky) {
  Picture plain;
  if (!Shoot(3, plain)) GTEST_SKIP() << "no offscreen GL context";
  for (int background : {0, 1, 2}) {
    Picture p;
    ASSERT_TRUE(Shoot(background, p)) << background;
    ASSERT_EQ(p.w, plain.w);
    int differ = 0;
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.w; ++x) differ += std::fabs(p.Luma(x, y) - plain.Luma(x, y)) > 0.03f;
    EXPECT_GT(differ, p.w * p.h / 50) << "background " << background;
  }
}

INSTANTIATE_TEST_SUITE_P(Cities, BackdropScreenshots, ::testing::Values(0, 9));

}  // namespace
}  // namespace rubble
