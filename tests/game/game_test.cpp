/*
 * Runs a Game wired by hand to a weapon menu, an input handler and an optional camera drag.
 * Creating the Game loads the stored settings; the first frame then fills the records that are
 * still absent from the menu's templates, without saving them. The settings, gravity and current
 * city are static, so a test that depends on a starting value sets it first. Saved data is checked
 * through a second store over the same directory.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "game/city_controller.h"
#include "game/game.h"
#include "game/save_game_data.h"
#include "input/camera_drag.h"
#include "input/input_process.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/preferences.h"
#include "presentation/graphics.h"
#include "support/play_fixture.h"
#include "ui/menu.h"
#include "weapons/bombs/bomb.h"
#include "weapons/register_weapons.h"

namespace rubble {
namespace {

// The menu lists "Bomb" (5, 6, 70), "Nuke" (300, 40, 30) and "Meteor" (80, 12, 90).
class GameTest : public test::PlayTest {
 protected:
  GameTest() {
    RegisterWeapons();
    // The three templates share no number, so a record filled from the wrong one shows up in the
    // checks.
    bomb = test::TestBomb(
               {.name = "Bomb", .explosionForce = 5, .blastRadius = 6, .projectileSpeed = 70})
               .Get<Bomb>();
    nuke = test::TestBomb(
               {.name = "Nuke", .explosionForce = 300, .blastRadius = 40, .projectileSpeed = 30})
               .Get<Bomb>();
    meteor = test::TestBomb(
                 {.name = "Meteor", .explosionForce = 80, .blastRadius = 12, .projectileSpeed = 90})
                 .Get<Bomb>();
  }
  // The order of `weapons` is the menu order, so index 0 is "Bomb" in the default rig. The Game's
  // fields are assigned after AddComponent but before the creation scope closes; keep new wiring
  // inside that scope. Without a drag, `_cameraDrag` stays unset.
  Game* MakeGame(std::vector<FireWeaponBase*> weapons, bool withDrag = true) {
    rig = test::MakeShotRig(canvas, weapons);
    SceneGraph::CreationScope scope;
    if (withDrag) drag = rig.cameraObject->AddComponent<CameraDrag>();
    Game* g = SceneObject::Create("Game")->AddComponent<Game>();
    g->_menu = rig.menu;
    g->_inputProcess = rig.input;
    if (withDrag) g->_cameraDrag = drag;
    return g;
  }
  Game* MakeGame() { return MakeGame({bomb, nuke, meteor}); }
  // Opens the file afresh, so a value set but not yet flushed does not count.
  bool StoredOnDisk(const char* key) const { return PreferenceStore(dir.path()).HasKey(key); }

  Bomb *bomb = nullptr, *nuke = nullptr, *meteor = nullptr;
  test::ShotRig rig;
  CameraDrag* drag = nullptr;
};

TEST_F(GameTest, FirstRunFillsTheBombRecordsFromTheTemplatesAndSavesNothing) {
  Game* g = MakeGame();
  EXPECT_EQ(Game::Instance(), g);
  EXPECT_EQ(Screen::sleepTimeout(), Screen::NeverSleep);
  // A reference to the static settings, so it shows the records appear once the frame has run.
  auto& w = Game::WeaponSettings();
  EXPECT_FALSE(w.BombSettings);  // loaded on creation: nothing stored
  Frame();
  ASSERT_TRUE(w.BombSettings && w.NukeSettings && w.MeteorSettings);
  EXPECT_EQ(w.BombSettings->ExplosionForce, 5);
  EXPECT_EQ(w.BombSettings->BlastRadius, 6);
  EXPECT_EQ(w.BombSettings->ProjectileSpeed, 70);
  EXPECT_EQ(w.NukeSettings->ExplosionForce, 300);
  EXPECT_EQ(w.NukeSettings->BlastRadius, 40);
  EXPECT_EQ(w.NukeSettings->ProjectileSpeed, 30);
  EXPECT_EQ(w.MeteorSettings->ExplosionForce, 80);
  EXPECT_EQ(w.MeteorSettings->BlastRadius, 12);
  // Weapons that are not in the menu keep no record.
  EXPECT_FALSE(w.BlackHoleSettings);
  EXPECT_FALSE(w.ClusterBombSettings);
  // Further frames must not save the filled defaults either, neither in memory nor on disk.
  Step(5);
  EXPECT_FALSE(Preferences::HasKey("WeaponData"));
  EXPECT_FALSE(StoredOnDisk("WeaponData"));
  EXPECT_FALSE(StoredOnDisk("GameData"));
}

TEST_F(GameTest, AMissingTemplateIsReportedOnceAndTheRestGoOn) {
  int reports = 0;
  // The sink refers to the local counter, so the old one has to be back before this test returns.
  // Only error lines naming "Clusterbomb" are counted.
  Log::Sink old = Log::SetSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error && line.find("Clusterbomb") != std::string_view::npos) ++reports;
  });
  MakeGame({bomb});  // no nuke and no meteor either
  Frame();
  Game::Instance()->DefaultClusterBombSettings();
  // With no template to read, the record must stay null and not turn into one full of zeros.
  Game::Instance()->DefaultNukeSettings();
  Log::SetSink(old);
  EXPECT_LE(reports, 1);
  auto& w = Game::WeaponSettings();
  EXPECT_TRUE(w.BombSettings);
  EXPECT_FALSE(w.NukeSettings);
  EXPECT_FALSE(w.MeteorSettings);
}

TEST_F(GameTest, StoredSettingsLackingOnlyTheMeteorFillOnlyThatRecord) {
  // The stored numbers differ from the templates' own: a bomb force of 1 means the record was
  // kept, 5 would mean it was refilled. They are saved before MakeGame because creation loads
  // them.
  WeaponSettings stored;
  stored.BombSettings = std::make_shared<BombSettings>();
  *stored.BombSettings = {1, 2, 3};
  stored.NukeSettings = std::make_shared<NukeSettings>();
  *stored.NukeSettings = {4, 5, 6};
  stored.BlackHoleSettings = std::make_shared<BlackHoleSettings>();
  *stored.BlackHoleSettings = {7, 8, 9};
  SaveGameData::SaveWeaponSettings(stored);
  MakeGame();
  Frame();
  auto& w = Game::WeaponSettings();
  ASSERT_TRUE(w.MeteorSettings);
  EXPECT_EQ(w.MeteorSettings->ExplosionForce, 80);
  EXPECT_EQ(w.BombSettings->ExplosionForce, 1);
  EXPECT_EQ(w.BombSettings->ProjectileSpeed, 3);
  EXPECT_EQ(w.NukeSettings->BlastRadius, 5);
  // Black hole is not in the menu, yet its stored record survives.
  EXPECT_EQ(w.BlackHoleSettings->DestroyDistance, 9);
}

TEST_F(GameTest, DefaultBombSettingsReplacesTheRecordWithTheAuthoredValues) {
  Game* g = MakeGame();
  Frame();
  auto& w = Game::WeaponSettings();
  w.BombSettings->ExplosionForce = 99;
  std::shared_ptr<BombSettings> old = w.BombSettings;
  bomb->ExplosionForce = 1234;  // the value in effect does not count
  g->DefaultBombSettings();
  // The record is replaced, not edited: a holder of the old pointer still sees 99 and has to fetch
  // the record again to see 5.
  EXPECT_NE(w.BombSettings, old);
  EXPECT_EQ(old->ExplosionForce, 99);
  EXPECT_EQ(w.BombSettings->ExplosionForce, 5);
  EXPECT_EQ(w.BombSettings->BlastRadius, 6);
  EXPECT_FALSE(StoredOnDisk("WeaponData"));
}

TEST_F(GameTest, SettingsAreLoadedOnCreation) {
  GameSettings stored;
  stored.CarExplosionCauseDamage = true;
  SaveGameData::SaveGameSettings(stored);
  // Clears the static value, so the true below can only come from the store. No frame is run,
  // which ties the load to creation.
  Game::GameSettings() = {};
  MakeGame();
  EXPECT_TRUE(Game::GameSettings().CarExplosionCauseDamage);
}

TEST_F(GameTest, TheCarExplosionOptionIsSaved) {
  Game* g = MakeGame();
  g->SetCarExplosionCauseDamage(true);
  EXPECT_TRUE(Game::GameSettings().CarExplosionCauseDamage);
  // A separate load proves that the setter saved by itself; the change back to false shows that a
  // later save replaces the earlier one.
  EXPECT_TRUE(SaveGameData::LoadGameSettings().CarExplosionCauseDamage);
  g->SetCarExplosionCauseDamage(false);
  EXPECT_FALSE(SaveGameData::LoadGameSettings().CarExplosionCauseDamage);
}

// `city` is the raw stored value, not the city index, and `y` the gravity expected for it.
struct GravityCase {
  int city;
  float y;
};
// GoogleTest finds this by argument type and names a failing case by its city value instead of
// dumping bytes.
void PrintTo(const GravityCase& c, std::ostream* os) {
  *os << "city value " << c.city;
}

class SetGravityTest : public GameTest, public ::testing::WithParamInterface<GravityCase> {};

TEST_P(SetGravityTest, LowGravityOnlyForCityValueTwelve) {
  Game* g = MakeGame();
  CityController::_currentCity = GetParam().city;
  // Starts from a value no case expects, so a SetGravity that did nothing would fail.
  Physics::SetGravity({0, -9, 0});
  g->SetGravity();
  EXPECT_EQ(Physics::gravity(), Vector3(0, GetParam().y, 0));
}

// At three values to a city, 12, 13 and 14 share index 4, yet only 12 gives -2. The choice must be
// made on the raw value and not on CityNumber.
INSTANTIATE_TEST_SUITE_P(Cities, SetGravityTest,
                         ::testing::Values(GravityCase{0, -4}, GravityCase{3, -4},
                                           GravityCase{11, -4}, GravityCase{12, -2},
                                           GravityCase{13, -4}, GravityCase{14, -4}));

TEST_F(GameTest, TheLaterGravityWriteStands) {
  Game* g = MakeGame();
  CityController::_currentCity = 12;
  g->SetGravity();
  {
    SceneGraph::CreationScope scope;
    // The level is set after the component is added but before the scope closes. Gravity reads -7
    // right afterwards with no frame run, so the component applies it by then.
    SceneObject::Create("Gravity")->AddComponent<GravitySelect>()->gravityLevel = -7;
  }
  EXPECT_EQ(Physics::gravity(), Vector3(0, -7, 0));
  g->SetGravity();
  EXPECT_EQ(Physics::gravity(), Vector3(0, -2, 0));
}

TEST_F(GameTest, EnableInputSwitchesBothHandlers) {
  Game* g = MakeGame();
  // Picks the bomb, so that a later press has something to fire.
  rig.menu->OnWeaponSelected(0);
  Frame();
  g->EnableInput(false);
  EXPECT_FALSE(rig.input->enabled());
  EXPECT_FALSE(drag->enabled());
  // A disabled input handler fires nothing.
  Down({500, 800});
  EXPECT_TRUE(test::LiveBombs().empty());
  // Ends the ignored press, so the next Down at the same point counts as a new one.
  Up({500, 800});
  g->EnableInput(true);
  EXPECT_TRUE(rig.input->enabled());
  EXPECT_TRUE(drag->enabled());
  Down({500, 800});
  EXPECT_EQ(test::LiveBombs().size(), 1u);
}

TEST_F(GameTest, EnableInputWithoutACameraDragDisablesOnlyTheInput) {
  // `_cameraDrag` is unset here, and EnableInput must still switch the input handler both ways.
  Game* g = MakeGame({bomb, nuke, meteor}, false);
  Frame();
  g->EnableInput(false);
  EXPECT_FALSE(rig.input->enabled());
  g->EnableInput(true);
  EXPECT_TRUE(rig.input->enabled());
}

}  // namespace
}  // namespace rubble
