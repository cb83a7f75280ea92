#pragma once
#include <string>
#include <vector>

#include "game/game_settings.h"
#include "game/weapon_defaults.h"
#include "game/weapon_settings.h"
#include "platform/scene.h"

namespace rubble {

class CameraDrag;
class InputProcess;
class WeaponMenu;

// The scene's controller: loads the settings records on creation, fills the
// missing weapon records from the weapon templates before the first frame,
// and offers the operations the interface binds to (city choice, gravity,
// car-explosion option, input switch, weapon defaults). The weapons register
// how their records are made (WeaponDefaults); this folder sits below them.
// Owns the statics `Instance`, `GameSettings` and `WeaponSettings`.
class Game : public Behaviour {
 public:
  Ref<InputProcess> _inputProcess;
  Ref<CameraDrag> _cameraDrag;
  std::vector<const Template*> _cities;
  std::vector<Ref<SceneObject>> _ground;
  Ref<WeaponMenu> _menu;

  static Game* Instance() { return _instance.Get(); }
  static rubble::GameSettings& GameSettings() { return _gameSettings; }
  static rubble::WeaponSettings& WeaponSettings() { return _weaponSettings; }

  void Awake() override;
  void Start() override;
  void SetGravity();
  void SetCarExplosionCauseDamage(bool enable);
  void RestartLevel(int index);
  void EnableInput(bool enable);

  void DefaultBlackHoleSettings();
  void DefaultNukeSettings();
  void DefaultBombSettings();
  void DefaultParticleBeamSettings();
  void DefaultClusterBombSettings();
  void DefaultHurricaneSettings();
  void DefaultFireworkSettings();
  void DefaultUfoSettings();
  void DefaultC4Settings();
  void DefaultVolcanoSettings();
  void DefaultTsunamiSettings();
  void DefaultMeteorSettings();
  void DefaultEarthquakeSettings();
  void DefaultAntimatterExplosion();

  static void RegisterMethods();

 private:
  void FillDefaults(WeaponRecord record);
  std::string _missingWeapons;
  static Ref<Game> _instance;
  static rubble::GameSettings _gameSettings;
  static rubble::WeaponSettings _weaponSettings;
};

}  // namespace rubble
