/*
 * Builds each city scene, renders it into an offscreen window and judges the picture by its
 * pixels. The window is opened once for the suite and shared by its cases, while the engine
 * systems are added anew for each one. A case requests a screenshot, steps once to draw it, then
 * reads the frame back to look for sky at the top and varied colours below.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <set>
#include <string>

#include "content/city/city_templates.h"
#include "content/city/destruction_scene.h"
#include "platform/audio.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/window.h"
#include "support/engine_fixture.h"
#include "support/offscreen_window.h"

namespace rubble {
namespace {

// Draws a built city through SDL's offscreen driver and keeps the picture in
// /tmp for a look.
class CityRender : public test::EngineTest, public ::testing::WithParamInterface<int> {
 protected:
  static constexpr int kWidth = 640, kHeight = 360;
  static void SetUpTestSuite() { window = test::OpenOffscreenWindow(kWidth, kHeight, error); }
  static void TearDownTestSuite() { window.reset(); }
  void SetUp() override {
    // A machine without a usable graphics context skips these tests instead of failing them.
    if (!window) GTEST_SKIP() << "no OpenGL ES context with the offscreen driver: " << error;
    Screen::SetSize(window->drawableWidth(), window->drawableHeight());
    RenderSettings::Reset();
    engine->AddSystem<PhysicsWorld>();
    engine->AddSystem<ParticleSystemManager>();
    // The null device lets the scene play its sounds without audio hardware.
    engine->AddSystem<AudioMixer>(AudioMixerSettings{AudioDevice::Null});
    engine->AddSystem<VisibilitySystem>();
    renderer = &engine->AddSystem<RenderSystem>(window);
  }
  static inline std::shared_ptr<Window> window;
  static inline std::string error;
  RenderSystem* renderer = nullptr;
};

TEST_P(CityRender, CityDrawsLitFacadesUnderItsSky) {
  const int number = GetParam();
  BuildDestructionScene(number * 3);
  Step(3);
  std::string path = "/tmp/rubble_city" + std::to_string(number * 3) + ".png";
  renderer->RequestScreenshot(path);
  Step(1);
  std::vector<unsigned char> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(renderer->ReadPixels(rgba, w, h));
  // Pixels are four bytes each, stored row by row; alpha is dropped.
  auto at = [&](int x, int y) {  // y from the top
    const unsigned char* p =
        &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  // Most of the top row is sky: the camera's clear colour.
  const Color sky = CitySetup(number).background;
  // Adding 0.5 before the cast rounds to the nearest byte: 0.5 becomes 128, not 127.
  const std::array<int, 3> top{static_cast<int>(sky.r * 255 + 0.5f),
                               static_cast<int>(sky.g * 255 + 0.5f),
                               static_cast<int>(sky.b * 255 + 0.5f)};
  int skyPixels = 0;
  for (int x = 0; x < w; ++x) {
    auto c = at(x, 2);
    skyPixels += std::abs(c[0] - top[0]) + std::abs(c[1] - top[1]) + std::abs(c[2] - top[2]) < 20;
  }
  EXPECT_GT(skyPixels, w / 2);
  // The city fills the middle with many colours (walls, windows, roofs).
  std::set<int> colours;
  int notSky = 0;
  for (int y = h / 4; y < h; y += 4)
    for (int x = 0; x < w; x += 4) {
      auto c = at(x, y);
      // Keeps 16 levels per channel so that slight shading differences do not count as new
      // colours: (200, 100, 50) falls into bucket 12 * 256 + 6 * 16 + 3 = 3171.
      colours.insert((c[0] / 16) * 256 + (c[1] / 16) * 16 + c[2] / 16);
      if (std::abs(c[0] - top[0]) + std::abs(c[1] - top[1]) + std::abs(c[2] - top[2]) > 30)
        ++notSky;
    }
  EXPECT_GT(colours.size(), 20u);
  // At 640 by 360 the limit is 160 * 67 / 3 = 3573 samples.
  EXPECT_GT(notSky, (w / 4) * (3 * h / 16) / 3);  // at least a third of the lower part is city
}

INSTANTIATE_TEST_SUITE_P(AllCities, CityRender, ::testing::Range(0, 5));

}  // namespace
}  // namespace rubble
