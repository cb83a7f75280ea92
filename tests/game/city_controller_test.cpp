/*
 * Builds small scenes in memory, runs them frame by frame and checks which city a stored "City"
 * value produces. A test stores a value, loads a registered scene, runs the first frame, then
 * counts live objects by name and reads the value back. Controllers outlive scene loads, and
 * `CityController::_currentCity` is static, so both carry over from one load to the next. The log
 * sink and the forced random seed are shared too and are put back after use.
 */
#include <gtest/gtest.h>

#include "game/city_controller.h"
#include "game/game.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/random.h"
#include "support/play_fixture.h"

namespace rubble {
namespace {

// City k's template stands at (100 k, 0, 5), turned 30 k degrees about y.
const Template& CityTemplate(int k) {
  // Static, because the scene's Game holds plain pointers to these templates. Holding them by
  // unique_ptr keeps each address fixed while the vector grows.
  static std::vector<std::unique_ptr<Template>> made;
  while (made.size() < 3) {
    int n = static_cast<int>(made.size());
    made.push_back(std::make_unique<Template>("City" + std::to_string(n), [n] {
      auto* o = SceneObject::Create("city");
      o->transform()->SetPositionAndRotation(
          {100.0f * static_cast<float>(n), 0, 5},
          Quaternion::Euler(0, 30.0f * static_cast<float>(n), 0));
      SceneObject::Create("Street", o->transform());
      return o;
    }));
  }
  return *made[static_cast<size_t>(k)];
}

// The scene: a Game with three cities and three inactive grounds, and a CityController.
void BuildCityScene() {
  SceneGraph::CreationScope scope;
  Game* game = SceneObject::Create("Game")->AddComponent<Game>();
  for (int k = 0; k < 3; ++k) {
    // Cities and grounds are matched by index: value 4 gives index 1, so City1 must come with
    // Ground1.
    game->_cities.push_back(&CityTemplate(k));
    SceneObject* ground = SceneObject::Create("Ground" + std::to_string(k));
    // Starts inactive, so an active ground later on is the controller's doing.
    ground->SetActive(false);
    game->_ground.push_back(ground);
  }
  SceneObject::Create("CityController")->AddComponent<CityController>();
}

class CityControllerTest : public test::PlayTest {
 protected:
  CityControllerTest() {
    // This scene has no weapon menu: its missing-template reports are expected.
    oldSink = Log::SetSink([](LogLevel, std::string_view) {});
    // Registering does not build the scene; that happens in Load, which leaves a test time to
    // store its "City" value first.
    SceneManager::Register("TestCity", BuildCityScene);
  }
  ~CityControllerTest() override { Log::SetSink(oldSink); }
  void Load() {
    ASSERT_TRUE(SceneManager::LoadSceneNow("TestCity"));
    Frame();  // the first frame: the city is built
  }
  int Copies(int k) const { return test::LiveObjectsNamed("City" + std::to_string(k)); }
  // The ground object exists either way, so this relies on the count leaving out inactive objects.
  bool GroundActive(int k) const {
    return test::LiveObjectsNamed("Ground" + std::to_string(k)) == 1;
  }
  int Controllers() const {
    return static_cast<int>(SceneGraph::Current().FindObjectsOfType<CityController>().size());
  }
  Log::Sink oldSink;
};

class CityValueTest : public CityControllerTest, public ::testing::WithParamInterface<int> {};

TEST_P(CityValueTest, ValuesThreeFourAndFiveAllSelectCityOne) {
  Preferences::SetInt("City", GetParam());
  Load();
  // The raw value is kept as stored, while the city index is a third of it, rounded down: 3, 4 and
  // 5 all give 1.
  EXPECT_EQ(CityController::_currentCity, GetParam());
  EXPECT_EQ(CityController::CityNumber(GetParam()), 1);
  EXPECT_TRUE(GroundActive(1));
  EXPECT_FALSE(GroundActive(0));
  EXPECT_FALSE(GroundActive(2));
  EXPECT_EQ(Copies(1), 1);
  EXPECT_EQ(Copies(0) + Copies(2), 0);
  SceneObject* city = SceneGraph::Current().Find("City1");
  ASSERT_NE(city, nullptr);
  // The copy is a root object and keeps the template's pose: x = 100 * 1, z = 5, turned 30 * 1
  // degrees.
  EXPECT_EQ(city->transform()->parent(), nullptr);
  EXPECT_NEAR(city->transform()->position().x, 100, 1e-4);
  EXPECT_NEAR(city->transform()->position().z, 5, 1e-4);
  EXPECT_NEAR(Quaternion::Angle(city->transform()->rotation(), Quaternion::Euler(0, 30, 0)), 0,
              1e-2);
}

INSTANTIATE_TEST_SUITE_P(Values, CityValueTest, ::testing::Values(3, 4, 5));

TEST_F(CityControllerTest, NothingStoredIsCityZero) {
  // A leftover 7 would mean city 2, so the 0 below proves that the load overwrites the static even
  // with nothing stored.
  CityController::_currentCity = 7;
  Load();
  EXPECT_EQ(CityController::_currentCity, 0);
  EXPECT_EQ(Copies(0), 1);
  EXPECT_TRUE(GroundActive(0));
}

// This scene has three cities (values 0 to 8); anything else stored is a
// damaged file: city 0 is built and the store mended.
TEST_F(CityControllerTest, AStoredValueWithoutACityBuildsCityZeroAndIsMended) {
  // 9 is the first value past the last city: 9 / 3 = 3, but the indices end at 2.
  for (int bad : {9, 99, -3, 2147483647}) {
    SCOPED_TRACE(bad);
    Preferences::SetInt("City", bad);
    Load();
    EXPECT_EQ(CityController::_currentCity, 0);
    EXPECT_EQ(Copies(0), 1);
    EXPECT_TRUE(GroundActive(0));
    // A second store reads the file itself; the fallback of -1 tells a missing key from a stored
    // 0.
    EXPECT_EQ(PreferenceStore(dir.path()).GetInt("City", -1), 0);
  }
  Preferences::SetString("City", "three");
  Load();
  EXPECT_EQ(CityController::_currentCity, 0);
  EXPECT_EQ(PreferenceStore(dir.path()).GetInt("City", -1), 0);
}

TEST_F(CityControllerTest, RestartLevelStoresTheCityAndReloadsIntoIt) {
  Load();
  Ref<Game> first = Game::Instance();
  Ref<CityController> persistent = SceneGraph::Current().FindObjectOfType<CityController>();
  first->RestartLevel(6);
  EXPECT_EQ(CityController::_currentCity, 6);
  EXPECT_EQ(PreferenceStore(dir.path()).GetInt("City", -1), 6);  // flushed to disk at once
  // RestartLevel only requests the load; the frames run by Step carry it out.
  EXPECT_TRUE(SceneManager::HasPendingLoad());
  Step(3);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "TestCity");
  EXPECT_NE(Game::Instance(), nullptr);
  EXPECT_FALSE(first);      // the first scene's controller went with its scene
  ASSERT_TRUE(persistent);  // the controller survives the load
  // One controller kept from the first scene plus the new scene's own. Each further reload adds
  // one, hence 3 below.
  EXPECT_EQ(Controllers(), 2);
  EXPECT_EQ(Copies(0), 0);
  EXPECT_EQ(Copies(2), 1);  // built once, by the new scene's controller only
  EXPECT_TRUE(GroundActive(2));

  Game::Instance()->RestartLevel(0);
  Step(3);
  EXPECT_EQ(Controllers(), 3);
  EXPECT_EQ(Copies(0), 1);
  EXPECT_EQ(Copies(2), 0);
  EXPECT_TRUE(GroundActive(0));
  EXPECT_FALSE(GroundActive(2));
}

TEST_F(CityControllerTest, TheCityIsBuiltOnlyOnTheControllersFirstFrame) {
  Load();
  Step(10);
  EXPECT_EQ(Copies(0), 1);
  EXPECT_EQ(Controllers(), 1);
}

// A city whose layout is one draw of the shared generator, made on creation.
struct LayoutDraw : Behaviour {
  // Static, so the test can read the draw without finding the city object.
  static float drawn;
  void Awake() override { drawn = Random::value(); }
};
float LayoutDraw::drawn = 0;

void BuildDrawingCityScene() {
  static Template city("DrawingCity", [] {
    auto* o = SceneObject::Create("city");
    o->AddComponent<LayoutDraw>();
    return o;
  });
  SceneGraph::CreationScope scope;
  Game* game = SceneObject::Create("Game")->AddComponent<Game>();
  game->_cities.push_back(&city);
  game->_ground.push_back(SceneObject::Create("Ground"));
  SceneObject::Create("CityController")->AddComponent<CityController>();
}

TEST_F(CityControllerTest, WithAFixedSeedTheLayoutIgnoresWhatWasDrawnBefore) {
  SceneManager::Register("DrawingCity", BuildDrawingCityScene);
  float layouts[2];
  // If the city simply drew on from the seed, the first pass would give it draw 1 and the second
  // draw 8. Equal layouts therefore need the sequence to be restarted before the city is created.
  for (int draws : {0, 7}) {
    Random::ForceSeed(42u);
    for (int i = 0; i < draws; ++i) Random::value();  // content built before the city
    ASSERT_TRUE(SceneManager::LoadSceneNow("DrawingCity"));
    Frame();
    layouts[draws ? 1 : 0] = LayoutDraw::drawn;
  }
  // Ends the forced seed, which would otherwise carry over into later tests.
  Random::ForceSeed(std::nullopt);
  EXPECT_EQ(layouts[0], layouts[1]);
}

}  // namespace
}  // namespace rubble
