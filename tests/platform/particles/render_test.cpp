/*
 * Runs whole frames and judges them by the colours at chosen world points. One window is shared by
 * the suite, while the render system and camera are added for each test. A test places clusters
 * with Puff, calls Draw to run a frame and copy it into pixels, then looks up colours with
 * AtWorld, which needs both that copy and the main camera. The checks use broad colour bounds
 * instead of comparing stored images.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "particle_fixture.h"
#include "platform/render.h"
#include "platform/window.h"

namespace rubble {
namespace {

// Draws particles through the real GL renderer on SDL's offscreen driver and
// checks the picture. Set RUBBLE_PARTICLE_SHOT to a directory to keep the PNGs.
class ParticleRenderTest : public test::ParticleTest {
 protected:
  static void SetUpTestSuite() {
    // SDL reads the driver name when its video part starts, so this has to come before the window
    // is created.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions options;
    options.width = 320;
    options.height = 240;
    options.vsync = false;
    window = Window::Create(options, error);
  }
  static void TearDownTestSuite() { window.reset(); }

  void SetUp() override {
    // Without a window the tests are skipped, not failed; skipping in SetUp also keeps the test
    // body from running.
    if (!window) GTEST_SKIP() << "no OpenGL ES context with the offscreen driver: " << error;
    Screen::SetSize(window->drawableWidth(), window->drawableHeight());
    // These settings are global, so values left behind by another test would change the picture.
    RenderSettings::Reset();
    *RenderPipelineSettings::current() = RenderPipelineSettings{};
    renderer = &engine->AddSystem<RenderSystem>(window);
    ASSERT_TRUE(renderer->drawing());
    SceneObject* cam = SceneObject::Create("camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->backgroundColor = Color::Black();
  }

  void Draw(const char* name) {
    // The request has to come before Step, which renders the frame; ReadPixels then fills the
    // buffer that AtWorld reads.
    if (const char* dir = std::getenv("RUBBLE_PARTICLE_SHOT"))
      renderer->RequestScreenshot(std::string(dir) + "/" + name + ".png");
    Step(1);
    ASSERT_TRUE(renderer->ReadPixels(pixels, width, height));
  }
  // The colour where a world point lands on the picture (rows come top first).
  Color AtWorld(const Vector3& p) const {
    Vector3 s = Camera::main()->WorldToScreenPoint(p);
    // Screen y counts from the bottom: with a height of 240, screen y 0 lands on row 239. The
    // point has to project inside the picture, or the index falls outside the buffer.
    int x = static_cast<int>(s.x), y = height - 1 - static_cast<int>(s.y);
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return Color::FromBytes(pixels[i], pixels[i + 1], pixels[i + 2]);
  }

  // Sixty motionless sprites around a point, released together by a burst once the system plays.
  // The fixture's seed and zero speed give the same cluster in each run.
  ParticleSystem* Puff(const Vector3& at, ParticleBlendMode mode, ParticleSprite sprite,
                       Color color) {
    auto* ps = MakeSystem([&](ParticleSystem& p) {
      p.main.startLifetime = 100;
      p.main.startSize = MinMaxFloat(1.0f, 2.0f);
      p.main.startRotation = MinMaxFloat(0, 360);
      p.main.startColor = color;
      p.shape.shapeType = ParticleShapeType::Sphere;
      p.shape.radius = 0.8f;
      p.renderer.blendMode = mode;
      p.renderer.sprite = sprite;
      p.emission.bursts = {{0, 60, 1, 0.01f}};
    });
    ps->transform()->SetPosition(at);
    ps->Play();
    return ps;
  }

  static inline std::shared_ptr<Window> window;
  static inline std::string error;
  RenderSystem* renderer = nullptr;
  std::vector<unsigned char> pixels;
  int width = 0, height = 0;
};

// Weighted by its alpha, one sprite adds at most 0.35 red, 0.16 green and 0.035 blue, so a few
// overlaps saturate red while the thinner edge keeps its orange.
constexpr Color kFire(1.0f, 0.45f, 0.1f, 0.35f);

TEST_F(ParticleRenderTest, GlowAddsUpAndSmokeCoversGrey) {
  Puff({-2.2f, 0, 0}, ParticleBlendMode::Additive, ParticleSprite::Soft, kFire);
  Puff({2.2f, 0, 0}, ParticleBlendMode::Alpha, ParticleSprite::Smoke,
       Color(0.55f, 0.55f, 0.55f, 0.5f));
  Draw("glow_and_smoke");
  EXPECT_GE(engine->stats().drawCalls, 1);
  // Two puffs of 60 sprites at two triangles each make 240.
  EXPECT_GE(engine->stats().triangles, 240);

  Color glow = AtWorld({-2.2f, 0, 0}), grey = AtWorld({2.2f, 0, 0});
  EXPECT_GT(glow.r, 0.8f);              // many overlapping sprites add up to a bright core
  Color warm = AtWorld({-3.2f, 0, 0});  // towards the edge the fire's own hue shows
  EXPECT_GT(warm.r, warm.g + 0.1f);
  EXPECT_GT(warm.g, warm.b);
  EXPECT_GT(grey.r, 0.2f);
  // Repeated covering draws the pixel towards the smoke's own 0.55 and not past it, whereas adding
  // would run up to white.
  EXPECT_LT(grey.r, 0.6f);  // covered, not added up
  EXPECT_NEAR(grey.r, grey.g, 0.02f);
  EXPECT_NEAR(grey.g, grey.b, 0.02f);
  // Soft edges and an empty background.
  for (Vector3 p :
       {Vector3{0, 0, 0}, Vector3{-5.5f, 4, 0}, Vector3{5.5f, -4, 0}, Vector3{0, 3, 0}}) {
    Color c = AtWorld(p);
    EXPECT_LT(c.r + c.g + c.b, 0.05f);
  }
  EXPECT_LT(AtWorld({-3.4f, 0, 0}).r, glow.r);
}

TEST_F(ParticleRenderTest, OpaqueGeometryHidesParticlesBehindIt) {
  auto quad = std::make_shared<Mesh>();
  quad->positions = {{-7, -5, 0}, {-7, 5, 0}, {0, 5, 0}, {0, -5, 0}};  // the left half
  quad->normals.assign(4, Vector3::Back());
  quad->colors.assign(4, Color32{40, 60, 200, 255});
  quad->uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  quad->indices = {0, 1, 2, 0, 2, 3};
  quad->RecalculateBounds();
  quad->MarkModified();
  SceneObject* wall = SceneObject::Create("wall");
  wall->AddComponent<MeshFilter>()->sharedMesh = quad;
  wall->AddComponent<MeshRenderer>()->sharedMaterial = std::make_shared<Material>("Unlit");

  // Seen from z = -10, this puff's centre crosses the wall's plane at about (-2.3, -1.5), inside
  // the wall. Its twin at x = 3 crosses at 2.3, beyond the wall's edge at x = 0.
  Puff({-3, -2, 3}, ParticleBlendMode::Additive, ParticleSprite::Soft, kFire);  // behind the wall
  Puff({3, -2, 3}, ParticleBlendMode::Additive, ParticleSprite::Soft, kFire);   // beside it
  Puff({-3, 2, -3}, ParticleBlendMode::Additive, ParticleSprite::Soft, kFire);  // in front of it
  Draw("behind_and_in_front");

  Color hidden = AtWorld({-3, -2, 3}), open = AtWorld({3, -2, 3}), front = AtWorld({-3, 2, -3});
  // The wall's red is 40 / 255 = 0.16, so fire showing through would soon push it past 0.25.
  EXPECT_LT(hidden.r, 0.25f);  // the wall's own blue
  EXPECT_GT(hidden.b, hidden.r);
  EXPECT_GT(open.r, 0.8f);
  EXPECT_GT(front.r, 0.8f);
}

}  // namespace
}  // namespace rubble
