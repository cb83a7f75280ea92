#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "particle_fixture.h"
#include "platform/render.h"
#include "platform/window.h"

namespace rubble {
namespace {

// Draws a glowing additive cloud and a grey smoke puff through the real GL
// renderer on the offscreen driver and checks the picture.
class ParticleRenderTest : public test::ParticleTest {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    WindowOptions options;
    options.width = 320;
    options.height = 240;
    options.vsync = false;
    window = Window::Create(options, error);
    if (!window) GTEST_SKIP() << "no OpenGL ES context with the offscreen driver: " << error;
    renderer = &engine->AddSystem<RenderSystem>(window);
    ASSERT_TRUE(renderer->drawing());
    SceneObject* cam = SceneObject::Create("camera");
    cam->transform()->SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->backgroundColor = Color::Black();
  }
  // RGB at a pixel, x from the left and y from the top.
  Color At(int x, int y) const {
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return Color::FromBytes(pixels[i], pixels[i + 1], pixels[i + 2]);
  }

  std::shared_ptr<Window> window;
  RenderSystem* renderer = nullptr;
  std::vector<unsigned char> pixels;
  int width = 0, height = 0;
};

TEST_F(ParticleRenderTest, GlowAddsUpAndSmokeCoversGrey) {
  auto puff = [](ParticleBlendMode mode, ParticleSprite sprite, Color color) {
    return [=](ParticleSystem& p) {
      p.main.startLifetime = 100;
      p.main.startSize = MinMaxFloat(1.0f, 2.0f);
      p.main.startRotation = MinMaxFloat(0, 360);
      p.main.startColor = color;
      p.shape.shapeType = ParticleShapeType::Sphere;
      p.shape.radius = 0.8f;
      p.renderer.blendMode = mode;
      p.renderer.sprite = sprite;
      p.emission.bursts = {{0, 60, 1, 0.01f}};
    };
  };
  auto* fire = MakeSystem(
      puff(ParticleBlendMode::Additive, ParticleSprite::Soft, Color(1.0f, 0.45f, 0.1f, 0.35f)));
  auto* smoke = MakeSystem(
      puff(ParticleBlendMode::Alpha, ParticleSprite::Smoke, Color(0.55f, 0.55f, 0.55f, 0.5f)));
  fire->transform()->SetPosition({-2.2f, 0, 0});
  smoke->transform()->SetPosition({2.2f, 0, 0});
  fire->Play();
  smoke->Play();
  const char* shot = std::getenv("RUBBLE_PARTICLE_SHOT");
  if (shot) renderer->RequestScreenshot(shot);
  Step(1);
  ASSERT_TRUE(renderer->ReadPixels(pixels, width, height));
  ASSERT_EQ(width, 320);
  EXPECT_GE(engine->stats().drawCalls, 1);

  // The camera sees 2 * 10 * tan(30 deg) = 11.5 units of height: 2.2 units
  // is about 61 pixels from the centre.
  Color glow = At(160 - 61, 120), grey = At(160 + 61, 120);
  EXPECT_GT(glow.r, 0.8f);  // many overlapping sprites saturate
  EXPECT_GT(glow.r, glow.g);
  EXPECT_GT(glow.g, glow.b);
  EXPECT_GT(grey.r, 0.2f);
  EXPECT_LT(grey.r, 0.6f);  // covered, not added up
  EXPECT_NEAR(grey.r, grey.g, 0.02f);
  EXPECT_NEAR(grey.g, grey.b, 0.02f);
  // Soft edges and an empty background.
  for (Color c : {At(160, 120), At(5, 5), At(314, 234), At(160, 20)})
    EXPECT_LT(c.r + c.g + c.b, 0.05f);
  Color rim = At(160 - 61 - 30, 120);
  EXPECT_LT(rim.r, glow.r);
}

}  // namespace
}  // namespace rubble
