#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/command_line.h"
#include "app/systems.h"
#include "city/building_block.h"
#include "content/scenes/main_scene.h"
#include "game/city_controller.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "support/engine_fixture.h"
#include "ui/menu.h"
#include "weapons/framework/fire_weapon_base.h"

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
        "AntimatterExplosion", "C4", "Bomber", "AttackPlane", "UFO"})
    EXPECT_EQ(names.count(name), 1u) << name;
  EXPECT_EQ(Physics::gravity(), Vector3(0, city == 12 ? -2.0f : -4.0f, 0));
}

INSTANTIATE_TEST_SUITE_P(Cities, MainSceneTest, ::testing::Values(0, 3, 6, 9, 12));

}  // namespace
}  // namespace rubble
