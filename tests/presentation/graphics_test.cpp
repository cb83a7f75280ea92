/*
 * Tests the settings that fit the picture and the world to the device: the quality button, the
 * camera's view size and the gravity choice. The quality tests build the button with Make, press
 * it through GraphicsClicked and let ExpectLevel compare every outward sign of a level, including
 * the value on disk. The other two create a component and check what its start-up did to the
 * camera or to Physics. Where a component reads its fields at start-up, a CreationScope holds that
 * back until they are filled.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/physics.h"
#include "platform/preferences.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "presentation/graphics.h"
#include "support/game_fixture.h"

namespace rubble {
namespace {

// The quality button with three dots, its own pipeline settings and a global volume.
class GraphicsTest : public test::GameTest {
 protected:
  GraphicsTest() {
    filled = SpriteFactory::Dot(16, false);
    hollow = SpriteFactory::Dot(16, true);
    low = std::make_shared<PostProcessProfile>();
    high = std::make_shared<PostProcessProfile>();
    pipeline = std::make_shared<RenderPipelineSettings>();
  }
  Graphics* Make() {
    // Start-up waits for the end of this scope, which comes after the fields below are set.
    SceneGraph::CreationScope scope;
    auto* o = CreateUiObject("Quality");
    volume = SceneObject::Create("Volume")->AddComponent<PostProcessVolume>();
    Graphics* g = o->AddComponent<Graphics>();
    // A test may call Make several times; the checks must look at the newest button's dots.
    dots.clear();
    for (int i = 0; i < 3; ++i) {
      dots.push_back(CreateUiObject("Dot", o->transform())->AddComponent<Image>());
      g->_dots.push_back(dots.back());
    }
    g->_filledDot = filled;
    g->_hollowDot = hollow;
    g->_urpAsset = pipeline;
    g->_globalVolume = volume;
    g->_lowPerfProfile = low;
    g->_highSpecfProfile = high;
    return g;
  }
  int FilledDots() const {
    int n = 0;
    for (Image* d : dots) n += d->sprite() == filled;
    // Without this a dot with no sprite, or a strange one, would pass as hollow.
    for (Image* d : dots) EXPECT_TRUE(d->sprite() == filled || d->sprite() == hollow);
    return n;
  }
  int Stored() const {
    // A second store reads the file itself, so a value that was changed in memory but not saved is
    // caught. The default of -99 is no level and fails the comparison if the key is missing.
    PreferenceStore fresh(dir.path());  // what reached the disk
    return fresh.GetInt("Resolution", -99);
  }
  // Level 0 means half scale, no HDR, the low profile and one dot; level 1 full scale and two
  // dots; level 2 adds HDR, the high profile and the third dot.
  void ExpectLevel(Graphics* g, int level) {
    SCOPED_TRACE(level);
    EXPECT_EQ(g->_graphicsLevel, level);
    EXPECT_EQ(pipeline->renderScale, level == 0 ? 0.5f : 1.0f);
    EXPECT_EQ(pipeline->supportsHDR, level >= 2);
    EXPECT_EQ(volume->profile, level >= 2 ? high : low);
    EXPECT_EQ(FilledDots(), std::min(level + 1, 3));
    EXPECT_EQ(Stored(), level);
  }

  std::shared_ptr<Sprite> filled, hollow;
  std::shared_ptr<PostProcessProfile> low, high;
  std::shared_ptr<RenderPipelineSettings> pipeline;
  PostProcessVolume* volume = nullptr;
  std::vector<Image*> dots;
};

TEST_F(GraphicsTest, FirstRunIsLevelOneAndStoresIt) {
  ExpectLevel(Make(), 1);
}

TEST_F(GraphicsTest, ThreePressesFromLevelOneGoTwoZeroOne) {
  Graphics* g = Make();
  g->GraphicsClicked();
  ExpectLevel(g, 2);
  g->GraphicsClicked();
  ExpectLevel(g, 0);
  g->GraphicsClicked();
  ExpectLevel(g, 1);
}

TEST_F(GraphicsTest, AStoredLevelIsAppliedOnCreation) {
  Preferences::SetInt("Resolution", 0);
  ExpectLevel(Make(), 0);
}

// A level no dot shows, or a value that is not a level, comes only from a
// damaged file: it loads as the default level and the file is mended.
TEST_F(GraphicsTest, AStoredLevelWithoutADotLoadsAsTheDefaultAndIsMended) {
  // 3 is the first level without a dot, and the last two are the limits of int. The lowest is
  // written as a subtraction because 2147483648 does not fit an int.
  for (int bad : {3, 5, 99, -4, 2147483647, -2147483647 - 1}) {
    SCOPED_TRACE(bad);
    Preferences::SetInt("Resolution", bad);
    Graphics* g = Make();
    ExpectLevel(g, 1);
    // The press must count from the mended level, 1 to 2, and not from the bad one.
    g->GraphicsClicked();
    ExpectLevel(g, 2);
  }
  // A text under a key that is read as a number has to give the default as well.
  Preferences::SetString("Resolution", "three");
  ExpectLevel(Make(), 1);
}

TEST_F(GraphicsTest, TheLastLevelWrapsToZeroWhateverTheLevel) {
  Graphics* g = Make();
  // Set directly, past the check made on loading; adding 1 to this value would overflow a signed
  // int.
  g->_graphicsLevel = 2147483647;  // no overflow past the largest level
  g->GraphicsClicked();
  ExpectLevel(g, 0);
}

struct ScreenCase {
  const char* name;
  int width, height;
  float size;
};
// gtest finds this by its name and prints the case's name instead of its raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* os) {
  *os << c.name;
}

class ChangeResolutionTest : public test::GameTest,
                             public ::testing::WithParamInterface<ScreenCase> {
 protected:
  // The screen size is static and would otherwise carry over into later tests.
  ~ChangeResolutionTest() override { Screen::SetSize(1280, 720); }
};

TEST_P(ChangeResolutionTest, NarrowScreensGetTheLargerView) {
  const ScreenCase& c = GetParam();
  Screen::SetSize(c.width, c.height);
  auto* cam = SceneObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  Camera* camera = cam->AddComponent<Camera>();
  camera->orthographic = true;
  SceneObject::Create("Resolution")->AddComponent<ChangeResolution>();
  EXPECT_EQ(camera->orthographicSize, c.size);
}

// The border is a width of 1.5 times the height. 1500 / 1000 is exactly 1.5 and still gets 10,
// while 1499 / 1000 = 1.499 gets 13.
INSTANTIATE_TEST_SUITE_P(Screens, ChangeResolutionTest,
                         ::testing::Values(ScreenCase{"Landscape1920x1080", 1920, 1080, 10},
                                           ScreenCase{"Portrait1080x1920", 1080, 1920, 13},
                                           ScreenCase{"Exactly3to2", 1500, 1000, 10},
                                           ScreenCase{"JustNarrowerThan3to2", 1499, 1000, 13}),
                         [](const auto& info) { return std::string(info.param.name); });

class GravityTest : public test::GameTest {};

TEST_F(GravityTest, GravitySelectSetsTheWorldGravityOnCreation) {
  // Starts from a value that differs from the component's default, so the change can be seen.
  Physics::SetGravity({0, -9, 0});
  SceneObject::Create("Gravity")->AddComponent<GravitySelect>();
  EXPECT_EQ(Physics::gravity(), Vector3(0, -4, 0));
  {
    // The level is set inside the scope, before start-up applies it; without the scope the default
    // of -4 would already have been used.
    SceneGraph::CreationScope scope;
    SceneObject::Create("Gravity")->AddComponent<GravitySelect>()->gravityLevel = -1.5f;
  }
  EXPECT_EQ(Physics::gravity(), Vector3(0, -1.5f, 0));
}

}  // namespace
}  // namespace rubble
