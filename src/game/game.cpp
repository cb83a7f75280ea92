#include "game/game.h"

#include "game/city_controller.h"
#include "game/save_game_data.h"
#include "input/camera_drag.h"
#include "input/input_process.h"
#include "platform/application.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/preferences.h"
#include "ui/menu.h"
#include "weapons/bombs/bomb.h"

namespace rubble {

Ref<Game> Game::_instance;
GameSettings Game::_gameSettings;
WeaponSettings Game::_weaponSettings;

void Game::Awake() {
  _instance = this;
  Screen::SetSleepTimeout(Screen::NeverSleep);
  _gameSettings = SaveGameData::LoadGameSettings();
  _weaponSettings = SaveGameData::LoadWeaponSettings();
}

void Game::Start() {
  _missingWeapons.clear();
  auto& w = _weaponSettings;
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
  if (!_missingWeapons.empty())
    Log::Once(LogLevel::Error, "missing-weapons:" + _missingWeapons,
              "configuration error: the weapon menu has no template for " + _missingWeapons +
                  ", so their default settings cannot be made");
}

void Game::MissingWeapon(const char* weapon) {
  // Reported together, once, at the end of the default step.
  if (!_missingWeapons.empty()) _missingWeapons += ", ";
  _missingWeapons += weapon;
}

void Game::SetGravity() {
  Physics::SetGravity({0, CityController::_currentCity == 12 ? -2.0f : -4.0f, 0});
}

void Game::SetCarExplosionCauseDamage(bool enable) {
  _gameSettings.CarExplosionCauseDamage = enable;
  SaveGameData::SaveGameSettings(_gameSettings);
}

void Game::RestartLevel(int index) {
  CityController::_currentCity = index;
  Preferences::SetInt("City", index);
  Preferences::Save();
  SceneManager::LoadScene(SceneManager::ActiveSceneName());
}

void Game::EnableInput(bool enable) {
  if (InputProcess* input = _inputProcess.Get()) input->SetEnabled(enable);
  if (CameraDrag* drag = _cameraDrag.Get()) drag->SetEnabled(enable);
}

namespace {
template <class Record>
bool FillFromBomb(Menu* menu, const char* name, std::shared_ptr<Record>& slot) {
  Bomb* bomb = menu ? menu->FindWeapon<Bomb>(name) : nullptr;
  if (!bomb) return false;
  auto r = std::make_shared<Record>();
  r->ExplosionForce = bomb->_explosionForce;
  r->BlastRadius = bomb->_blastRadius;
  if constexpr (requires { r->ProjectileSpeed; }) r->ProjectileSpeed = bomb->_projectileSpeed;
  slot = r;
  return true;
}
}  // namespace

void Game::DefaultNukeSettings() {
  if (!FillFromBomb(_menu.Get(), "Nuke", _weaponSettings.NukeSettings)) MissingWeapon("Nuke");
}
void Game::DefaultBombSettings() {
  if (!FillFromBomb(_menu.Get(), "Bomb", _weaponSettings.BombSettings)) MissingWeapon("Bomb");
}
void Game::DefaultMeteorSettings() {
  if (!FillFromBomb(_menu.Get(), "Meteor", _weaponSettings.MeteorSettings)) MissingWeapon("Meteor");
}
// The weapons below arrive with their own work; until then their records stay absent.
void Game::DefaultBlackHoleSettings() {
  MissingWeapon("BlackHole");
}
void Game::DefaultParticleBeamSettings() {
  MissingWeapon("ParticleBeam");
}
void Game::DefaultClusterBombSettings() {
  MissingWeapon("Clusterbomb");
}
void Game::DefaultHurricaneSettings() {
  MissingWeapon("Hurricane");
}
void Game::DefaultFireworkSettings() {
  MissingWeapon("Firework");
}
void Game::DefaultUfoSettings() {
  MissingWeapon("UFO");
}
void Game::DefaultC4Settings() {
  MissingWeapon("C4");
}
void Game::DefaultVolcanoSettings() {
  MissingWeapon("Volcano");
}
void Game::DefaultTsunamiSettings() {
  MissingWeapon("Tsunami");
}
void Game::DefaultEarthquakeSettings() {
  MissingWeapon("EarthQuake");
}
void Game::DefaultAntimatterExplosion() {
  MissingWeapon("AntimatterExplosion");
}

void Game::RegisterMethods() {
  MethodRegistry::Register<Game>("SetGravity", &Game::SetGravity);
  MethodRegistry::Register<Game>("SetCarExplosionCauseDamage", &Game::SetCarExplosionCauseDamage);
  MethodRegistry::Register<Game>("RestartLevel", &Game::RestartLevel);
  MethodRegistry::Register<Game>("EnableInput", &Game::EnableInput);
  MethodRegistry::Register<Game>("DefaultNukeSettings", &Game::DefaultNukeSettings);
  MethodRegistry::Register<Game>("DefaultBombSettings", &Game::DefaultBombSettings);
  MethodRegistry::Register<Game>("DefaultMeteorSettings", &Game::DefaultMeteorSettings);
}

}  // namespace rubble
