/*
 * Holds the two settings records for the running scene and carries out the operations that act on
 * them, the city, gravity and input. Awake publishes the instance and loads the records, then
 * Start fills weapon records that are still null, so the loading has to come first. Each filling
 * method passes its record kind to FillDefaults, which collects the names it could not fill for
 * one report at the end of Start. The city value is shared with CityController, which SetGravity
 * reads and RestartLevel changes.
 */
#include "game/game.h"

#include "game/city_controller.h"
#include "game/save_game_data.h"
#include "input/camera_drag.h"
#include "input/input_process.h"
#include "input/weapon_menu.h"
#include "platform/application.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/preferences.h"

namespace rubble {

Ref<Game> Game::_instance;
GameSettings Game::_gameSettings;
WeaponSettings Game::_weaponSettings;
// Loaded again by every new controller; a new run starts with none.
static const bool kSettingsReset = Statics::Register(StaticLifetime::Run, [] {
  // The reset goes through the public accessors, whose references can be assigned to, because the
  // fields behind them are private to Game.
  Game::GameSettings() = {};
  Game::WeaponSettings() = {};
});

void Game::Awake() {
  _instance = this;
  Screen::SetSleepTimeout(Screen::NeverSleep);
  _gameSettings = SaveGameData::LoadGameSettings();
  _weaponSettings = SaveGameData::LoadWeaponSettings();
}

void Game::Start() {
  // FillDefaults only appends to this list, so names left from earlier calls would otherwise
  // appear in this report.
  _missingWeapons.clear();
  auto& w = _weaponSettings;
  // A null pointer means that the save held no such record. A record that was loaded is kept as it
  // is, even when some of its members still have their constructed values.
  if (!w.BlackHoleSettings) DefaultBlackHoleSettings();
  if (!w.NukeSettings) DefaultNukeSettings();
  if (!w.BombSettings) DefaultBombSettings();
  if (!w.ParticleBeamSettings) DefaultParticleBeamSettings();
  if (!w.ClusterBombSettings) DefaultClusterBombSettings();
  if (!w.HurricaneSettings) DefaultHurricaneSettings();
  if (!w.FireworkSettings) DefaultFireworkSettings();
  if (!w.UFOSettings) DefaultUfoSettings();
  if (!w.C4Settings) DefaultC4Settings();
  if (!w.VolcanoSettings) DefaultVolcanoSettings();
  if (!w.TsunamiSettings) DefaultTsunamiSettings();
  if (!w.MeteorSettings) DefaultMeteorSettings();
  if (!w.EarthquakeSettings) DefaultEarthquakeSettings();
  if (!w.AntimatterExplosionSettings) DefaultAntimatterExplosion();
  // The list is part of the message's key, so a different set of missing weapons counts as a
  // different message. Two failures A and B give the text "A, B".
  if (!_missingWeapons.empty())
    Log::Once(LogLevel::Error, "missing-weapons:" + _missingWeapons,
              "configuration error: the weapon menu has no template for " + _missingWeapons +
                  "; their settings stay unset and they fire with their built-in values");
}

// Has the registered maker fill one record in _weaponSettings from the weapon menu. A false result
// from Fill is not an error here: the name is noted and the remaining weapons still get their
// turn.
void Game::FillDefaults(WeaponRecord record) {
  // A weapon that is not part of this build registers nothing and is not missing.
  if (!WeaponDefaults::IsRegistered(record)) return;
  if (WeaponDefaults::Fill(record, _menu.Get(), _weaponSettings)) return;
  // Reported together, once, at the end of the default step.
  if (!_missingWeapons.empty()) _missingWeapons += ", ";
  _missingWeapons += WeaponDefaults::Name(record);
}

void Game::SetGravity() {
  // City value 12, which is city number 12 / 3 = 4, gets the weaker pull of -2; every other value
  // gets -4.
  Physics::SetGravity({0, CityController::_currentCity == 12 ? -2.0f : -4.0f, 0});
}

// Changes the record in memory first and then writes that same record out, so readers of
// GameSettings() see the new choice at once, whether or not the save succeeds.
void Game::SetCarExplosionCauseDamage(bool enable) {
  _gameSettings.CarExplosionCauseDamage = enable;
  SaveGameData::SaveGameSettings(_gameSettings);
}

// The index is a city value, not a city number: 7 means city 7 / 3 = 2 with the second of its
// three weather values.
void Game::RestartLevel(int index) {
  CityController::_currentCity = index;
  // Stored before the scene loads because CityController::Start takes the city from the store and
  // overwrites the static with it.
  Preferences::SetInt("City", index);
  Preferences::Save();
  SceneManager::LoadScene(SceneManager::ActiveSceneName());
}

// Switches both input behaviours together. Either reference may be empty, and then only the other
// one is switched.
void Game::EnableInput(bool enable) {
  if (InputProcess* input = _inputProcess.Get()) input->SetEnabled(enable);
  if (CameraDrag* drag = _cameraDrag.Get()) drag->SetEnabled(enable);
}

// This method and the thirteen like it take no argument, so they can be registered by name. Start
// calls them only for null records; a call by name reaches FillDefaults whatever the record holds.
void Game::DefaultBlackHoleSettings() {
  FillDefaults(WeaponRecord::BlackHole);
}
void Game::DefaultNukeSettings() {
  FillDefaults(WeaponRecord::Nuke);
}
void Game::DefaultBombSettings() {
  FillDefaults(WeaponRecord::Bomb);
}
void Game::DefaultParticleBeamSettings() {
  FillDefaults(WeaponRecord::ParticleBeam);
}
void Game::DefaultClusterBombSettings() {
  FillDefaults(WeaponRecord::ClusterBomb);
}
void Game::DefaultHurricaneSettings() {
  FillDefaults(WeaponRecord::Hurricane);
}
void Game::DefaultFireworkSettings() {
  FillDefaults(WeaponRecord::Firework);
}
void Game::DefaultUfoSettings() {
  FillDefaults(WeaponRecord::UFO);
}
void Game::DefaultC4Settings() {
  FillDefaults(WeaponRecord::C4);
}
void Game::DefaultVolcanoSettings() {
  FillDefaults(WeaponRecord::Volcano);
}
void Game::DefaultTsunamiSettings() {
  FillDefaults(WeaponRecord::Tsunami);
}
void Game::DefaultMeteorSettings() {
  FillDefaults(WeaponRecord::Meteor);
}
void Game::DefaultEarthquakeSettings() {
  FillDefaults(WeaponRecord::Earthquake);
}
void Game::DefaultAntimatterExplosion() {
  FillDefaults(WeaponRecord::AntimatterExplosion);
}

// The strings are the names under which callers find the methods, so renaming a method in C++ does
// not require its string to change, and changing a string breaks whatever looks it up.
void Game::RegisterMethods() {
  MethodRegistry::Register<Game>("SetGravity", &Game::SetGravity);
  MethodRegistry::Register<Game>("SetCarExplosionCauseDamage", &Game::SetCarExplosionCauseDamage);
  MethodRegistry::Register<Game>("RestartLevel", &Game::RestartLevel);
  MethodRegistry::Register<Game>("EnableInput", &Game::EnableInput);
  MethodRegistry::Register<Game>("DefaultBlackHoleSettings", &Game::DefaultBlackHoleSettings);
  MethodRegistry::Register<Game>("DefaultNukeSettings", &Game::DefaultNukeSettings);
  MethodRegistry::Register<Game>("DefaultBombSettings", &Game::DefaultBombSettings);
  MethodRegistry::Register<Game>("DefaultParticleBeamSettings", &Game::DefaultParticleBeamSettings);
  MethodRegistry::Register<Game>("DefaultClusterBombSettings", &Game::DefaultClusterBombSettings);
  MethodRegistry::Register<Game>("DefaultHurricaneSettings", &Game::DefaultHurricaneSettings);
  MethodRegistry::Register<Game>("DefaultFireworkSettings", &Game::DefaultFireworkSettings);
  MethodRegistry::Register<Game>("DefaultUfoSettings", &Game::DefaultUfoSettings);
  MethodRegistry::Register<Game>("DefaultC4Settings", &Game::DefaultC4Settings);
  MethodRegistry::Register<Game>("DefaultVolcanoSettings", &Game::DefaultVolcanoSettings);
  MethodRegistry::Register<Game>("DefaultTsunamiSettings", &Game::DefaultTsunamiSettings);
  MethodRegistry::Register<Game>("DefaultMeteorSettings", &Game::DefaultMeteorSettings);
  MethodRegistry::Register<Game>("DefaultEarthquakeSettings", &Game::DefaultEarthquakeSettings);
  MethodRegistry::Register<Game>("DefaultAntimatterExplosion", &Game::DefaultAntimatterExplosion);
}

}  // namespace rubble
