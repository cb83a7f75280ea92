#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/command_line.h"
#include "app/systems.h"
#include "city/building_block.h"
#include "city/building_spawner.h"
#include "content/scenes/main_scene.h"
#include "game/city_controller.h"
#include "game/game.h"
#include "input/camera_zoom.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "support/engine_fixture.h"
#include "ui/menu.h"
#include "weapons/framework/fire_weapon_base.h"
#include "weapons/lightning/lightning.h"
#include "weapons/water/water_deform.h"

namespace rubble {
namespace {

// The real main scene, headless, with every system the game installs.
class MainSceneTest : public test::EngineTest, public ::testing::WithParamInterface<int> {
 protected:
  void Load(int cityValue) {
    CommandLine cl;
    cl.headless = true;
    InstallSystems(*engine, cl, nullptr);
    prefs->SetInt("City", cityValue);
    RegisterMainScene();
    ASSERT_TRUE(SceneManager::LoadSceneNow(kMainScene));
    Step(3, 1.0f / 60);
  }
};

TEST_P(MainSceneTest, EveryCityBuildsWithItsCameraMenuAndGravity) {
  int city = GetParam();
  Load(city);
  EXPECT_EQ(CityController::_currentCity, city);
  EXPECT_GT(BuildingBlock::IntactCount(), 0);
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->orthographic, city != 9);
  Menu* menu = engine->scene().FindObjectOfType<Menu>();
  ASSERT_NE(menu, nullptr);
  std::set<std::string> names;
  for (auto& w : menu->_weaponIndex) names.insert(w->sceneObject()->name());
  EXPECT_EQ(names.size(), menu->_weaponIndex.size());  // each weapon once
  for (const char* name :
       {"Bomb", "Nuke", "Meteor", "Missile", "Clusterbomb", "Firework", "EarthQuake", "BlackHole",
        "AntimatterExplosion", "C4", "Bomber", "AttackPlane", "UFO", "Volcano", "ParticleBeam",
        "Lightning", "Hurricane", "Tornado", "Tsunami"})
    EXPECT_EQ(names.count(name), 1u) << name;
  EXPECT_EQ(names.count("Portal"), 1u);
  // The gravity beam works through a side view's depth only.
  EXPECT_EQ(names.count("GravityBeam"), city == 9 ? 0u : 1u);
  EXPECT_EQ(Physics::gravity(), Vector3(0, city == 12 ? -2.0f : -4.0f, 0));
  // Every city has the lightning and a water surface for the waves, whose
  // tsunami record the game could fill.
  EXPECT_NE(Lightning::Instance(), nullptr);
  ASSERT_NE(WaterDeform::Instance(), nullptr);
  EXPECT_GT(WaterDeform::Instance()->_verts.size(), 0u);
  ASSERT_TRUE(Game::WeaponSettings().TsunamiSettings);
  EXPECT_EQ(Game::WeaponSettings().TsunamiSettings->Force, WaterDeform::Instance()->DefaultForce());
}

INSTANTIATE_TEST_SUITE_P(Cities, MainSceneTest, ::testing::Values(0, 3, 6, 9, 12));

// The highest point of every building (storeys, roofs, what stands on them)
// that reaches into the viewport columns left..right (all by default), in
// viewport units of the main camera.
float HighestBuildingPoint(float left = -1e9f, float right = 1e9f) {
  Camera* cam = Camera::main();
  float top = 0;
  for (BuildingSpawner* s : SceneGraph::Current().FindObjectsOfType<BuildingSpawner>())
    for (MeshRenderer* r : s->sceneObject()->GetComponentsInChildren<MeshRenderer>()) {
      Bounds b = r->bounds();
      float x0 = cam->WorldToViewportPoint({b.Min().x, b.Max().y, 0}).x;
      float x1 = cam->WorldToViewportPoint({b.Max().x, b.Max().y, 0}).x;
      if (x1 < left || x0 > right) continue;
      top = std::max(top, cam->WorldToViewportPoint({b.center.x, b.Max().y, 0}).y);
    }
  return top;
}

// Side views on landscape and narrow screens, a few layouts each: the
// tallest building stays below the buttons along the top.
struct Framing {
  int city;
  Vector2 screen;
  uint32_t seed;
};
class SideViewFramingTest : public test::EngineTest,
                            public ::testing::WithParamInterface<Framing> {};

TEST_P(SideViewFramingTest, TheTallestBuildingsStandClearOfTheTopButtons) {
  const Framing f = GetParam();
  Screen::SetSize(static_cast<int>(f.screen.x), static_cast<int>(f.screen.y));
  Random::ForceSeed(f.seed);
  CommandLine cl;
  cl.headless = true;
  InstallSystems(*engine, cl, nullptr);
  prefs->SetInt("City", f.city);
  RegisterMainScene();
  ASSERT_TRUE(SceneManager::LoadSceneNow(kMainScene));
  Step(3, 1.0f / 60);
  Random::ForceSeed(std::nullopt);
  ASSERT_TRUE(Camera::main()->orthographic);
  SceneObject* bar = SceneGraph::Current().Find("TopBar");
  ASSERT_NE(bar, nullptr);
  float barBottom = bar->GetComponent<RectTransform>()->GetWorldRect().y / f.screen.y;
  float top = HighestBuildingPoint();
  EXPECT_LT(top, barBottom - 0.01f);
  // The time buttons hang below the bar at the left: no roof hides behind them.
  for (const char* name : {"Pause", "Speed"}) {
    SceneObject* button = SceneGraph::Current().Find(name);
    ASSERT_NE(button, nullptr) << name;
    Rect r = button->GetComponent<RectTransform>()->GetWorldRect();
    EXPECT_LT(HighestBuildingPoint(r.x / f.screen.x, r.max().x / f.screen.x),
              r.y / f.screen.y - 0.01f)
        << name;
  }
  // The zoom starts from this framing: zoom 1 is the view as framed.
  Camera* cam = Camera::main();
  const float size = cam->orthographicSize, y = cam->transform()->position().y;
  cam->sceneObject()->GetComponent<CameraZoom>()->SetZoom(1);
  EXPECT_FLOAT_EQ(cam->orthographicSize, size);
  EXPECT_NEAR(cam->transform()->position().y, y, 1e-4f);
}

std::vector<Framing> Framings() {
  std::vector<Framing> out;
  for (int city : {0, 3, 6, 12})
    for (Vector2 screen : {Vector2{1280, 720}, Vector2{1024, 768}, Vector2{2400, 1080}})
      for (uint32_t seed = 1; seed <= 5; ++seed) out.push_back({city, screen, seed});
  return out;
}
INSTANTIATE_TEST_SUITE_P(SideViews, SideViewFramingTest, ::testing::ValuesIn(Framings()));

}  // namespace
}  // namespace rubble
