/*
 * Renders small scenes through the engine into an offscreen GL context and checks the resulting
 * pixels, draw statistics and saved files. A fixture opens one window for the whole suite, while
 * settings, renderer and log sink are set up again for each test. A typical test builds a scene,
 * calls Draw() to step the engine and read the picture back, then samples it by screen or world
 * position. Sampling reads the copy from the last Draw(), so a scene change needs another Draw()
 * before it can be checked. Warnings and errors logged meanwhile are collected and fail the test
 * at teardown.
 */
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "platform/input.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/render/screenshot.h"
#include "platform/scene.h"
#include "platform/window.h"
#include "support/engine_fixture.h"
#include "support/offscreen_window.h"
#include "support/temp_dir.h"
#include "test_meshes.h"

namespace rubble::test {
namespace {

struct Rgb {
  int r, g, b;
  // Serves as a rough brightness from 0 (black) to 765 (white), which the tests compare against
  // thresholds.
  int sum() const { return r + g + b; }
};

// Draws through SDL's offscreen driver: a real GL ES context without a display.
class OffscreenRender : public EngineTest {
 protected:
  static constexpr int kWidth = 400, kHeight = 300;

  // The window is opened once and shared. If that fails, the reason stays in the static error
  // string so that each skipped test can report it.
  static void SetUpTestSuite() { window = OpenOffscreenWindow(kWidth, kHeight, error); }
  static void TearDownTestSuite() { window.reset(); }

  void SetUp() override {
    if (!window) GTEST_SKIP() << "no OpenGL ES context with the offscreen driver: " << error;
    Screen::SetSize(window->drawableWidth(), window->drawableHeight());
    // These settings are global, so values changed by an earlier test, such as fog or render
    // scale, must be put back before drawing.
    RenderSettings::Reset();
    *RenderPipelineSettings::current() = RenderPipelineSettings{};
    engine->AddSystem<VisibilitySystem>();
    renderer = &engine->AddSystem<RenderSystem>(window);
    ASSERT_TRUE(renderer->drawing());
    // The sink captures this fixture, so TearDown has to put the old one back before the object is
    // gone. Info lines are dropped; other levels count as problems.
    oldSink = Log::SetSink([this](LogLevel level, std::string_view line) {
      if (level != LogLevel::Info) problems.emplace_back(line);
    });
  }
  void TearDown() override {
    // TearDown runs even when SetUp skipped the test, and in that case the sink was not replaced.
    if (!window) return;
    Log::SetSink(oldSink);
    // No shader failed to build and GL reported no error.
    EXPECT_TRUE(problems.empty()) << problems.front();
  }

  Camera* AddCamera(const Vector3& position, Color background = Color::Black()) {
    SceneObject* o = SceneObject::Create("Camera");
    o->SetTag("MainCamera");
    o->transform()->SetPosition(position);
    auto* c = o->AddComponent<Camera>();
    c->backgroundColor = background;
    return c;
  }

  Light* AddLight(const Vector3& direction, float intensity = 1) {
    SceneObject* o = SceneObject::Create("Sun");
    o->transform()->SetForward(direction.Normalized());
    auto* l = o->AddComponent<Light>();
    l->intensity = intensity;
    return l;
  }

  // Steps the engine, then overwrites pixels, width and height with the new picture. A caller that
  // wants to compare two pictures must copy pixels first.
  void Draw(int frames = 1) {
    Step(frames);
    ASSERT_TRUE(renderer->ReadPixels(pixels, width, height));
  }

  // y up, as screen points are.
  Rgb At(int x, int y) const {
    // Rows are stored top first, so y is flipped. In a 400 x 300 picture, At(0, 0) reads byte 299
    // * 400 * 4 = 478400, the start of the last row.
    size_t i = (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) +
                static_cast<size_t>(x)) *
               4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  // Projects the point through the main camera as it stands now and reads the pixel there. It
  // shows whatever is frontmost at that pixel, so callers pass points on visible surfaces. A point
  // outside the picture would index outside the buffer.
  Rgb AtWorld(const Vector3& p) const {
    Vector3 s = Camera::main()->WorldToScreenPoint(p);
    return At(static_cast<int>(s.x), static_cast<int>(s.y));
  }
  void Save(const char* name) const {
    std::string path = ::testing::TempDir() + name;
    ASSERT_TRUE(WritePng(path, pixels, width, height));
    std::printf("picture: %s\n", path.c_str());
  }

  // Colour channels run from 0 to 1 and pixels from 0 to 255: a wanted 0.1 with tolerance 8
  // accepts 18 to 33.
  static void ExpectColor(Rgb got, const Color& want, int tolerance, const char* where) {
    EXPECT_NEAR(got.r, want.r * 255, tolerance) << where;
    EXPECT_NEAR(got.g, want.g * 255, tolerance) << where;
    EXPECT_NEAR(got.b, want.b * 255, tolerance) << where;
  }

  static std::shared_ptr<Window> window;
  static std::string error;
  RenderSystem* renderer = nullptr;
  Log::Sink oldSink;
  std::vector<std::string> problems;
  std::vector<unsigned char> pixels;
  int width = 0, height = 0;
};

std::shared_ptr<Window> OffscreenRender::window;
std::string OffscreenRender::error;

const Color kTop{0.1f, 0.3f, 0.9f, 1}, kBottom{0.9f, 0.6f, 0.2f, 1};

TEST_F(OffscreenRender, SkyLitBoxLineAndCombinedMesh) {
  AddCamera({0, 0, -10});
  // The light travels mainly towards -x, so it meets the box's +x face almost head on (cosine
  // about 0.94) and only grazes the face towards the camera (about 0.19).
  AddLight({-1, -0.3f, 0.2f});
  RenderSettings::ambientLight = {0.2f, 0.2f, 0.2f, 1};

  auto sky = std::make_shared<Material>("Sky");
  sky->SetColor("_Color1", kTop);
  sky->SetColor("_Color2", kBottom);
  AddMeshObject("Sky", MakeQuad(300, 300, {}), sky, {0, 0, 60});

  AddMeshObject("Box", MakeBox({2, 2, 6}, {200, 200, 200, 255}), std::make_shared<Material>("Lit"),
                {-3, 0, 0});

  SceneObject* bolt = SceneObject::Create("Line");
  auto* line = bolt->AddComponent<LineRenderer>();
  line->SetPositions({{-1, -2.5f, 0}, {4, -2.5f, 0}});
  line->SetWidth(0.4f);
  line->SetColors(Color::Red(), Color::Red());

  auto cube = MakeBox({1, 1, 1}, {0, 200, 0, 255});
  auto merged = std::make_shared<Mesh>();
  // Both cubes are baked into one mesh with their offsets, so they cost a single draw call and the
  // object itself stays at the origin.
  merged->CombineMeshes(
      {{cube, Matrix4x4::Translate({2, 1.5f, 0})}, {cube, Matrix4x4::Translate({4, 1.5f, 0})}});
  AddMeshObject("mesh", merged, std::make_shared<Material>("Unlit"), {});

  Draw();
  Save("rubble_render_scene.png");
  ASSERT_EQ(width, kWidth);
  ASSERT_EQ(height, kHeight);

  ExpectColor(At(4, height - 2), kTop, 8, "sky top");
  ExpectColor(At(4, 1), kBottom, 8, "sky bottom");

  Rgb lit = AtWorld({-2, 0.3f, 0});         // the face turned to the light
  Rgb shaded = AtWorld({-3.3f, 0.3f, -3});  // the face turned away
  EXPECT_GT(lit.sum(), shaded.sum() + 200);
  EXPECT_NEAR(lit.r, lit.g, 4);  // grey stays grey under white light
  EXPECT_GT(shaded.sum(), 60);   // ambient keeps the dark side visible

  Rgb red = AtWorld({1.5f, -2.5f, 0});
  EXPECT_GT(red.r, 230);
  EXPECT_LT(red.g + red.b, 30);

  // The cubes are 1 deep and centred on z = 0, so z = -0.5 is the face towards the camera.
  for (Vector3 p : {Vector3{2, 1.5f, -0.5f}, Vector3{4, 1.5f, -0.5f}}) {
    Rgb green = AtWorld(p);
    EXPECT_NEAR(green.g, 200, 4);
    EXPECT_LT(green.r + green.b, 10);
  }

  // Samples every seventh pixel both ways and packs each colour into one integer, so the set
  // counts distinct colours and a nearly flat picture fails.
  std::set<int> colours;
  for (int y = 0; y < height; y += 7)
    for (int x = 0; x < width; x += 7) {
      Rgb c = At(x, y);
      colours.insert((c.r << 16) | (c.g << 8) | c.b);
    }
  EXPECT_GT(colours.size(), 20u);  // a gradient, two shades of grey, red and green

  // Sky quad, box, line, merged mesh, then the picture's one compose pass.
  EXPECT_EQ(engine->stats().drawCalls, 5);
  EXPECT_EQ(engine->stats().triangles, 2 + 12 + 2 + 24);
}

TEST_F(OffscreenRender, SkyFollowsTheRenderersOwnMaterial) {
  AddCamera({0, 0, -10});
  MeshRenderer* sky =
      AddMeshObject("Sky", MakeQuad(300, 300, {}), std::make_shared<Material>("Sky"), {0, 0, 60});
  // The colours are set through the renderer's material() and not on the pointer passed in, so the
  // picture must come from the renderer's own material.
  sky->material()->SetColor("_Color1", Color::Green());
  sky->material()->SetColor("_Color2", Color::Blue());
  Draw();
  ExpectColor(At(width / 2, height - 1), Color::Green(), 6, "top");
  ExpectColor(At(width / 2, 0), Color::Blue(), 6, "bottom");
  ExpectColor(At(width / 2, height / 2), {0, 0.5f, 0.5f, 1}, 6, "middle");
}

TEST_F(OffscreenRender, SharedMeshAndMaterialAreDrawnInOneInstancedCall) {
  AddCamera({0, 0, -30});
  auto mesh = MakeBox({1, 1, 1}, {255, 255, 255, 255});
  auto shared = std::make_shared<Material>("Unlit");
  std::vector<MeshRenderer*> boxes;
  // Lays out a 5 x 5 grid with a spacing of 2: i = 0 stands at (-4, -4), i = 7 at (0, -2) and i =
  // 24 at (4, 4).
  for (int i = 0; i < 25; ++i)
    boxes.push_back(
        AddMeshObject("Box", mesh, shared,
                      {static_cast<float>(i % 5) * 2 - 4, static_cast<float>(i / 5) * 2 - 4, 0}));
  Draw();
  int sharedCalls = engine->stats().drawCalls;
  EXPECT_EQ(engine->stats().triangles, 25 * 12);
  // Every box is drawn where it stands.
  for (MeshRenderer* b : boxes) EXPECT_GT(AtWorld(b->transform()->position()).sum(), 700);

  // Calling material() is enough to give a renderer its own copy, even though the result is
  // ignored here. That ends the sharing.
  for (MeshRenderer* b : boxes) b->material();  // 25 materials now
  Draw();
  // The one instanced call for 25 boxes turns into 25 separate calls, 24 more than before, while
  // the triangle count stays the same.
  EXPECT_EQ(engine->stats().drawCalls, sharedCalls + 24);
  EXPECT_EQ(engine->stats().triangles, 25 * 12);
}

TEST_F(OffscreenRender, HighProfileBloomsBrightPixelsAtHalfScale) {
  AddCamera({0, 0, -10});
  AddLight({0, 0, 1});
  auto glow = std::make_shared<Material>("Emissive");
  glow->SetColor("_EmissionColor", Color::White());
  glow->SetFloat("_EmissionAmount", 4);
  AddMeshObject("Glow", MakeBox({2, 2, 2}, {255, 255, 255, 255}), glow, {});
  SceneObject* volumeObject = SceneObject::Create("Volume");
  auto* volume = volumeObject->AddComponent<PostProcessVolume>();

  volume->profile = PostProcessProfile::LowPerformance();
  Draw();
  // The dark value measured here without bloom is the baseline for the same pixel after the high
  // profile is switched on.
  Rgb near = At(width / 2 + 60, height / 2);  // just beside the box
  EXPECT_LT(near.sum(), 10);

  // Scale and HDR are changed together with the profile, so the second picture covers upscaling as
  // well as bloom.
  RenderPipelineSettings::current()->renderScale = 0.5f;
  RenderPipelineSettings::current()->supportsHDR = true;
  volume->profile = PostProcessProfile::HighQuality();
  Draw();
  Save("rubble_render_bloom.png");
  EXPECT_EQ(width, kWidth);  // the picture is scaled back up to the window
  Rgb glowing = At(width / 2 + 60, height / 2);
  EXPECT_GT(glowing.sum(), near.sum() + 30);
  Rgb centre = At(width / 2, height / 2);
  EXPECT_GT(centre.sum(), 700);
}

TEST_F(OffscreenRender, FacadeDrawsWindowsFromTheBlockLocalPosition) {
  AddCamera({0, 2, -8});
  AddLight({0, 0, 1});
  auto facade = std::make_shared<Material>("Facade");
  facade->SetColor("_WindowColor", Color::Blue());
  facade->SetVector("_WindowSize", {0.5f, 0.5f, 0, 0});
  facade->SetVector("_WindowSpacing", {1, 1, 0, 0});
  MeshRenderer* block =
      AddMeshObject("Block", MakeBox({4, 4, 4}, {255, 255, 255, 255}), facade, {0, 2, 0});
  Draw();
  Save("rubble_render_facade.png");
  // Local positions run 0..4: window centres at 0.5, 1.5...; wall between them.
  auto world = [&](float lx, float ly) { return Vector3{lx - 2, ly, -2}; };
  // Local (1.5, 1.5) is a window centre, while (2, 2) lies midway between four windows and so on
  // the wall.
  Rgb window = AtWorld(world(1.5f, 1.5f));
  Rgb wall = AtWorld(world(2.0f, 2.0f));
  EXPECT_GT(window.b, window.r + 40);
  EXPECT_NEAR(wall.r, wall.b, 6);
  EXPECT_GT(wall.sum(), window.sum());

  // Samples the 16 window centres of the front face and counts those whose red exceeds blue by
  // more than 40. An unlit window is blue, so only a warm night light passes.
  auto litWindows = [&] {
    int lit = 0;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) {
        Rgb c = AtWorld(world(0.5f + static_cast<float>(i), 0.5f + static_cast<float>(j)));
        if (c.r > c.b + 40) ++lit;
      }
    return lit;
  };
  EXPECT_EQ(litWindows(), 0);  // no night lights unless asked for
  facade->SetFloat("_NightLights", 0.6f);
  Shader::SetGlobalFloat("_LightIntensity", 0);
  Draw();
  // With lights at 0.6 and no daylight, some windows must be lit but not all 16.
  EXPECT_GT(litWindows(), 2);
  EXPECT_LT(litWindows(), 16);
  Shader::SetGlobalFloat("_LightIntensity", 1.5f);  // daylight switches them off
  Draw();
  EXPECT_EQ(litWindows(), 0);

  // A piece moved elsewhere keeps the same pattern: it comes from the attribute.
  block->transform()->SetPosition({0.37f, 2, 0});
  Draw();
  Rgb moved = AtWorld(world(1.5f, 1.5f) + Vector3{0.37f, 0, 0});
  EXPECT_GT(moved.b, moved.r + 40);
}

TEST_F(OffscreenRender, LavaFlowLineAndFadeOpacity) {
  AddCamera({0, 0, -10});
  AddLight({0, 0, 1});
  MeshRenderer* lava = AddMeshObject("Lava", MakeQuad(4, 4, {128, 128, 128, 255}),
                                     std::make_shared<Material>("Lava"), {-3, 0, 0});
  MeshRenderer* ghost = AddMeshObject("Funnel", MakeQuad(4, 4, {255, 255, 255, 255}),
                                      std::make_shared<Material>("Fade"), {3, 0, 0});
  // The same quad is drawn twice, first with the flow line above it, then below it. Only the
  // second position makes it glow.
  lava->material()->SetVector("_FlowPos", {0, 10, 0, 0});  // the flow line above the quad
  ghost->material()->SetFloat("_Opacity", 0);
  Draw();
  Rgb rock = AtWorld({-3, 0, 0});
  EXPECT_LT(rock.r, rock.b + 10);  // grey under the bluish ambient, not glowing
  // At opacity 0 the quad must leave the black background showing, although its own colour is
  // white.
  EXPECT_LT(AtWorld({3, 0, 0}).sum(), 5);

  lava->material()->SetVector("_FlowPos", {0, -10, 0, 0});
  ghost->material()->SetFloat("_Opacity", 1);
  Draw();
  Rgb hot = AtWorld({-3, 0, 0});
  EXPECT_GT(hot.r, hot.b + 100);
  EXPECT_GT(AtWorld({3, 0, 0}).sum(), 600);
}

TEST_F(OffscreenRender, BackgroundPictureWaterTrailAndEditedMeshes) {
  AddCamera({0, 0, -10}, Color::Red());
  AddLight({0, 0, 1});
  // A 2x2 checker drawn with nearest filtering: each quarter one colour.
  auto picture = std::make_shared<Texture2D>(2, 2);
  picture->filterMode = FilterMode::Point;
  // Texel row 0 is the bottom of the picture: (0, 0) must appear at the quad's lower left, as the
  // samples below check.
  picture->SetPixel(0, 0, Color::Blue());
  picture->SetPixel(1, 0, Color::White());
  picture->SetPixel(0, 1, Color::White());
  picture->SetPixel(1, 1, Color::Blue());
  picture->Apply();
  auto background = std::make_shared<Material>("Background");
  background->SetTexture("_MainTex", picture);
  AddMeshObject("Background", MakeQuad(4, 4, {255, 255, 255, 255}), background, {-4, 0, 0});

  // Half-transparent water over the red background.
  auto water = std::make_shared<Material>("Water");
  water->SetColor("_Color", {1, 1, 1, 0.5f});
  // Black specular and black ambient remove the extra light terms, so the blended colour can be
  // worked out exactly.
  water->SetColor("_SpecularColor", Color::Black());
  RenderSettings::ambientLight = Color::Black();
  auto waterMesh = MakeQuad(3, 3, {0, 0, 255, 255});
  AddMeshObject("Water", waterMesh, water, {3, 2, 0});

  SceneObject* missile = SceneObject::Create("Missile");
  auto* trail = missile->AddComponent<TrailRenderer>();
  // The lifetime has to outlast all the steps below, or the oldest part of the trail would be gone
  // before x = 1.5 is sampled.
  trail->time = 10;
  trail->startWidth = trail->endWidth = 0.5f;
  trail->startColor = trail->endColor = Color::Green();
  // Moves from x = 1 to x = 5 in steps of 0.4, with an engine step after each move so that the
  // trail can pick up the position.
  for (int i = 0; i <= 10; ++i) {
    missile->transform()->SetPosition({1 + 0.4f * static_cast<float>(i), -2.5f, 0});
    Step();
  }
  Draw();
  Save("rubble_render_more.png");

  ExpectColor(AtWorld({-5, -1, 0}), Color::Blue(), 4, "checker bottom left");
  ExpectColor(AtWorld({-3, -1, 0}), Color::White(), 4, "checker bottom right");
  ExpectColor(AtWorld({-5, 1, 0}), Color::White(), 4, "checker top left");
  ExpectColor(AtWorld({-3, 1, 0}), Color::Blue(), 4, "checker top right");

  Rgb mixed = AtWorld({3, 2, 0});  // half blue water, half red behind
  // Half of 255 from the blue water and half from the red background give about 128 in each
  // channel.
  EXPECT_NEAR(mixed.r, 128, 8);
  EXPECT_NEAR(mixed.b, 128, 8);

  for (float x : {1.5f, 3.0f, 4.5f}) {
    Rgb t = AtWorld({x, -2.5f, 0});
    EXPECT_GT(t.g, 200) << x;
    EXPECT_LT(t.r, 40) << x;
  }

  // Editing the vertices and marking the mesh re-uploads it.
  waterMesh->colors.assign(4, Color32{0, 255, 0, 255});
  waterMesh->MarkModified();
  Draw();
  Rgb edited = AtWorld({3, 2, 0});
  EXPECT_NEAR(edited.g, 128, 8);
  EXPECT_LT(edited.b, 8);
}

// Rubble gathered a little at a time: the renderer sends only what a mesh
// gained, and the picture is the one a mesh built whole in one go gives;
// an edit of what was there before still reaches the screen.
TEST_F(OffscreenRender, AGrowingMeshShowsWhatItGainedAndKeepsWhatItHad) {
  AddCamera({0, 0, -10});
  auto grown = std::make_shared<Mesh>();
  MeshRenderer* shown = AddMeshObject("mesh", grown, std::make_shared<Material>("Unlit"), {});
  const Color32 colours[] = {{250, 0, 0, 255},   {0, 250, 0, 255},   {0, 0, 250, 255},
                             {250, 250, 0, 255}, {0, 250, 250, 255}, {250, 0, 250, 255}};
  std::vector<CombineInstance> all;
  // Appends box i at x = -5 + 2i, so box 0 is at -5 and box 5 at 5, with gaps of 1 between them.
  // The same instance goes into all, in the same order, for the later comparison.
  auto add = [&](int i) {
    const float x = -5 + 2 * static_cast<float>(i);
    std::vector<CombineInstance> one = {
        {MakeBox({1, 1, 1}, colours[i]), Matrix4x4::Translate({x, 0, 0})}};
    grown->AppendMeshes(one, 1);
    all.push_back(one[0]);
  };
  // Checks all six places, including the ones still empty, so a box drawn too early fails as well
  // as a missing one.
  auto expectBoxes = [&](int count) {
    for (int i = 0; i < 6; ++i) {
      Rgb c = AtWorld({-5 + 2 * static_cast<float>(i), 0, -0.5f});
      if (i < count)
        ExpectColor(c, colours[i].ToColor(), 4, "a box in the mesh");
      else
        EXPECT_LT(c.sum(), 10) << "no box yet at " << i;
    }
  };
  // Drawn after each append, after two appends in one frame, then after
  // appends beyond the room the first copies were given.
  add(0);
  Draw();
  expectBoxes(1);
  add(1);
  Draw();
  expectBoxes(2);
  add(2);
  add(3);
  Draw();
  expectBoxes(4);
  add(4);
  add(5);
  Draw();
  expectBoxes(6);
  // A copy is needed because the next Draw() overwrites pixels.
  const std::vector<unsigned char> grownPicture = pixels;
  auto whole = std::make_shared<Mesh>();
  whole->CombineMeshes(all);
  shown->sceneObject()->GetComponent<MeshFilter>()->SetMesh(whole);
  Draw();
  // Every byte must match, with no tolerance: growing a mesh step by step may not change the
  // picture at all.
  EXPECT_EQ(pixels, grownPicture);
  // One more append, then an edit of the first box before the next frame,
  // then another append: all of it shows.
  shown->sceneObject()->GetComponent<MeshFilter>()->SetMesh(grown);
  std::vector<CombineInstance> more = {
      {MakeBox({1, 1, 1}, colours[0]), Matrix4x4::Translate({-5, 2, 0})}};
  grown->AppendMeshes(more, 1);
  // Box 0 was appended first, so its 24 vertices (6 faces of 4) are at the front of the array. The
  // edit therefore touches old data while the append above adds new data at the end.
  for (size_t v = 0; v < 24; ++v) grown->colors[v] = {250, 250, 250, 255};
  grown->MarkModified();
  Draw();
  ExpectColor(AtWorld({-5, 0, -0.5f}), Color32{250, 250, 250, 255}.ToColor(), 4, "the edited box");
  more[0].transform = Matrix4x4::Translate({-3, 2, 0});
  grown->AppendMeshes(more, 1);
  Draw();
  ExpectColor(AtWorld({-3, 2, -0.5f}), colours[0].ToColor(), 4, "the box appended after the edit");
  ExpectColor(AtWorld({-5, 0, -0.5f}), Color32{250, 250, 250, 255}.ToColor(), 4,
              "the edited box, after an append");
  ExpectColor(AtWorld({-5, 2, -0.5f}), colours[0].ToColor(), 4, "the box appended after the edit");
}

TEST_F(OffscreenRender, SceneLightIsTheFirstEnabledLightAndFogFadesDistance) {
  AddCamera({0, 0, -10});
  Light* first = AddLight({0, 0, 1}, 0);  // shines straight at the quads, but off
  AddLight({0, 0, 1}, 1);
  RenderSettings::ambientLight = {0.1f, 0.1f, 0.1f, 1};
  auto white = std::make_shared<Material>("Lit");
  AddMeshObject("Near", MakeQuad(2, 2, {255, 255, 255, 255}), white, {-2, 0, 0});
  AddMeshObject("Far", MakeQuad(60, 60, {255, 255, 255, 255}), white, {60, 0, 190});
  Draw();
  // Ambient 0.1 alone gives about 26 per channel, 77 in sum. If the second light counted too, the
  // quad would be nearly white.
  EXPECT_LT(AtWorld({-2, 0, 0}).sum(), 100);  // only the first light counts
  first->SetEnabled(false);
  Draw();
  EXPECT_GT(AtWorld({-2, 0, 0}).sum(), 700);

  RenderSettings::fog = true;
  RenderSettings::fogColor = {1, 0, 1, 1};
  // Seen from z = -10, the near quad is 10 away and stays clear of the fog, while the far one at z
  // = 190 is 200 deep, past the end at 150, and takes the full fog colour.
  RenderSettings::fogStartDistance = 20;
  RenderSettings::fogEndDistance = 150;
  Draw();
  Rgb near = AtWorld({-2, 0, 0});
  EXPECT_GT(near.g, 240);  // nearer than the fog's start: untouched
  ExpectColor(AtWorld({60, 0, 190}), {1, 0, 1, 1}, 6, "far quad in the fog");
}

TEST_F(OffscreenRender, MultisamplingSoftensEdges) {
  AddCamera({0, 0, -10});
  MeshRenderer* quad = AddMeshObject("Tilted", MakeQuad(5, 5, {255, 255, 255, 255}),
                                     std::make_shared<Material>("Unlit"), {});
  // The tilt makes the edges cut through pixels at many different positions; edges along the pixel
  // grid might show no partial cover.
  quad->transform()->SetEulerAngles({0, 0, 30});
  // Counts pixels whose red is neither near black nor near white. The scene is white on black, so
  // these are edge pixels that were blended.
  auto partlyCovered = [&] {
    int n = 0;
    for (size_t i = 0; i < pixels.size(); i += 4)
      if (pixels[i] > 20 && pixels[i] < 235) ++n;
    return n;
  };
  RenderPipelineSettings::current()->msaaSampleCount = 1;
  Draw();
  EXPECT_EQ(partlyCovered(), 0);
  RenderPipelineSettings::current()->msaaSampleCount = 4;
  Draw();
  EXPECT_GT(partlyCovered(), 100);  // the four edges of a tilted quad
}

TEST_F(OffscreenRender, CamerasDrawInDepthOrderOverOnePicture) {
  Camera* world = AddCamera({0, 0, -10}, Color::Red());
  // Layer 5 is hidden from the world camera and is the only layer the overlay camera sees, so the
  // badge can only come from the overlay.
  world->cullingMask = LayerMask::All().Without(5);
  SceneObject* uiObject = SceneObject::Create("OverlayCamera");
  uiObject->transform()->SetPosition({0, 0, -10});
  auto* overlay = uiObject->AddComponent<Camera>();
  // Clearing depth alone keeps the world camera's colours underneath the badge.
  overlay->clearFlags = CameraClearFlags::Depth;
  overlay->cullingMask = LayerMask::Of({5});
  overlay->depth = 1;
  MeshRenderer* badge = AddMeshObject("Badge", MakeQuad(2, 2, {0, 0, 255, 255}),
                                      std::make_shared<Material>("Unlit"), {});
  badge->sceneObject()->SetLayer(5);
  Draw();
  ExpectColor(At(width / 2, height / 2), Color::Blue(), 4, "overlay camera on top");
  ExpectColor(At(5, 5), Color::Red(), 4, "world camera's background");

  overlay->depth = -1;  // now drawn first, then cleared by the world camera
  Draw();
  ExpectColor(At(width / 2, height / 2), Color::Red(), 4, "covered");
}

TEST_F(OffscreenRender, AShaderThatDoesNotCompileIsReportedAndSkipped) {
  AddCamera({0, 0, -10});
  Shader::Desc broken;
  broken.name = "BrokenForTest";
  // A working vertex source is borrowed so that the undeclared name in the fragment source is the
  // only cause of failure.
  broken.vertexSource = Shader::Find("Unlit")->desc().vertexSource;
  broken.fragmentSource = "void main() { o_color = not_declared; }\n";
  auto bad = std::make_shared<Material>(Shader::Register(broken));
  AddMeshObject("Bad", MakeQuad(2, 2, {255, 255, 255, 255}), bad, {-3, 0, 0});
  AddMeshObject("Good", MakeQuad(2, 2, {255, 255, 255, 255}), std::make_shared<Material>("Unlit"),
                {3, 0, 0});
  Draw(2);
  ASSERT_EQ(problems.size(), 1u);  // once, not every frame
  EXPECT_NE(problems[0].find("BrokenForTest"), std::string::npos);
  EXPECT_NE(problems[0].find("not_declared"), std::string::npos);
  // This problem was expected; left in the list, it would make TearDown fail the test.
  problems.clear();
  EXPECT_LT(AtWorld({-3, 0, 0}).sum(), 5);
  EXPECT_GT(AtWorld({3, 0, 0}).sum(), 700);
}

// Counts how often the renderer calls each hook and keeps the sizes it was given. The overlay hook
// also paints a corner, which lets a test see where in the frame it ran.
class RecordingPass final : public RenderPass {
 public:
  int world = 0, overlay = 0;
  RenderView last;
  int overlayWidth = 0, overlayHeight = 0;
  void DrawWorld(const RenderView& v) override {
    ++world;
    last = v;
  }
  void DrawOverlay(int w, int h) override {
    ++overlay;
    overlayWidth = w;
    overlayHeight = h;
    // A magenta corner straight into the final picture.
    glEnable(GL_SCISSOR_TEST);
    // glClear obeys the scissor box, so only the 10 x 10 pixels at the lower left change. The test
    // must be disabled afterwards, or later clears would be limited to that corner too.
    glScissor(0, 0, 10, 10);
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  }
};

TEST_F(OffscreenRender, PassesDrawPerCameraAndOverTheFinishedPicture) {
  Camera* cam = AddCamera({0, 0, -10});
  SceneObject* second = SceneObject::Create("Second");
  second->AddComponent<Camera>()->clearFlags = CameraClearFlags::Depth;
  RenderPipelineSettings::current()->renderScale = 0.5f;
  RecordingPass pass;
  RenderSystem::AddPass(&pass);
  Draw(2);
  // The renderer was given the address of a local object, so the pass must be removed before it
  // goes out of scope.
  RenderSystem::RemovePass(&pass);
  // Two cameras over two frames give 4 world calls, while the overlay runs once per frame, giving
  // 2.
  EXPECT_EQ(pass.world, 4);
  EXPECT_EQ(pass.overlay, 2);
  EXPECT_EQ(pass.overlayWidth, kWidth);
  EXPECT_EQ(pass.overlayHeight, kHeight);
  // At scale 0.5 the world pass sees a 200 x 150 target, but the overlay gets the full 400 x 300
  // window.
  EXPECT_EQ(pass.last.widthPx, kWidth / 2);
  EXPECT_EQ(pass.last.heightPx, kHeight / 2);
  (void)cam;
  Rgb corner = At(2, 2);
  EXPECT_EQ(corner.r, 255);
  EXPECT_EQ(corner.g, 0);
  EXPECT_EQ(corner.b, 255);
  Draw();
  EXPECT_EQ(pass.overlay, 2);  // removed: not called again
}

TEST_F(OffscreenRender, ScreenshotAtFrameWritesAPng) {
  AddCamera({0, 0, -10}, Color::Red());
  std::string path = ::testing::TempDir() + "rubble_screenshot_frame.png";
  // The path is the same on every run, so a file left by an earlier one would break the check that
  // nothing exists yet.
  std::remove(path.c_str());
  renderer->ScreenshotAtFrame(path, 2);
  // Frames count from 0: these two steps run frames 0 and 1, and the third step reaches frame 2
  // and writes the file.
  Step(2);
  EXPECT_FALSE(std::filesystem::exists(path));
  Step(1);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_GT(std::filesystem::file_size(path), 60u);
}

class PressF12 final : public EngineSystem {
 public:
  bool press = false;
  // Releases the key each frame before a possible press, and clears the request at once, so
  // setting press holds F12 down for a single frame.
  void BeginFrame() override {
    Input::KeyUp(Key::F12);
    if (press) Input::KeyDown(Key::F12);
    press = false;
  }
};

TEST_F(OffscreenRender, F12SavesIntoThePicturesFolder) {
  TempDir pictures;
  setenv("XDG_PICTURES_DIR", pictures.path().c_str(), 1);
  auto& keys = engine->AddSystem<PressF12>();
  AddCamera({0, 0, -10}, Color::Blue());
  Step();
  keys.press = true;
  Step();
  // Unset before the assertions, since a failing ASSERT returns early and would leave the variable
  // set for later tests.
  unsetenv("XDG_PICTURES_DIR");
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(pictures.path()))
    files.push_back(e.path());
  // One press must give exactly one file; the earlier step without a press must give none.
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].extension(), ".png");
  EXPECT_EQ(files[0].filename().string().rfind("rubble-", 0), 0u);
}

// Uses no fixture and no window, so it also runs where the offscreen tests are skipped.
// RecordingPass makes GL calls in its overlay hook, which need a current context, so a renderer
// without a window must not call it.
TEST(NullRenderer, PassesAreNeverCalledWithoutAWindow) {
  Engine engine;
  auto& renderer = engine.AddSystem<RenderSystem>();
  EXPECT_FALSE(renderer.drawing());
  SceneObject::Create("Camera")->AddComponent<Camera>();
  RecordingPass pass;
  RenderSystem::AddPass(&pass);
  engine.RunFrames(3, 0.02f);
  RenderSystem::RemovePass(&pass);
  EXPECT_EQ(pass.world + pass.overlay, 0);
  std::vector<unsigned char> px;
  int w, h;
  EXPECT_FALSE(renderer.ReadPixels(px, w, h));
}

}  // namespace
}  // namespace rubble::test
