#pragma once
#include <cstdint>
#include <memory>

namespace rubble {

// The player's tuning of each weapon. Field names are also the saved JSON keys.

class BlackHoleSettings {
 public:
  float EffectRadius = 0;
  float Force = 0;
  float DestroyDistance = 0;
};

class NukeSettings {
 public:
  float ExplosionForce = 0;
  float BlastRadius = 0;
  float ProjectileSpeed = 0;
};

class BombSettings {
 public:
  float ExplosionForce = 0;
  float BlastRadius = 0;
  float ProjectileSpeed = 0;
};

class ParticleBeamSettings {
 public:
  float BlastForce = 0;
  float BlastRadius = 0;
  float HitDelay = 0;
};

class ClusterBombSettings {
 public:
  std::int32_t BombsToSpawn = 0;
};

class HurricaneSettings {
 public:
  float Force = 0;
};

class FireworkSettings {
 public:
  float ExplosionForce = 0;
  float BlastRadius = 0;
};

class UFOSettings {
 public:
  float ExplosionForce = 0;
  float BlastRadius = 0;
};

class C4Settings {
 public:
  float ExplosionForce = 0;
  float BlastRadius = 0;
};

class VolcanoSettings {
 public:
  std::int32_t NumFireBalls = 0;
};

class TsunamiSettings {
 public:
  float Force = 0;
};

class MeteorSettings {
 public:
  float ExplosionForce = 0;
  float BlastRadius = 0;
};

class EarthquakeSettings {
 public:
  float StartForce = 0;
  float EndForce = 0;
};

class AntimatterExplosionSettings {
 public:
  float EffectRadius = 0;
  float SuctionForce = 0;
  float ExplosionForce = 0;
};

// One record per weapon, saved under "WeaponData". A null record is absent
// (never saved, or unreadable); the game controller fills it with the
// weapon's defaults before the first frame. Each field is named after its
// class, so inside this class the type needs its namespace.
class WeaponSettings {
 public:
  std::shared_ptr<rubble::BlackHoleSettings> BlackHoleSettings;
  std::shared_ptr<rubble::NukeSettings> NukeSettings;
  std::shared_ptr<rubble::BombSettings> BombSettings;
  std::shared_ptr<rubble::ParticleBeamSettings> ParticleBeamSettings;
  std::shared_ptr<rubble::ClusterBombSettings> ClusterBombSettings;
  std::shared_ptr<rubble::HurricaneSettings> HurricaneSettings;
  std::shared_ptr<rubble::FireworkSettings> FireworkSettings;
  std::shared_ptr<rubble::UFOSettings> UFOSettings;
  std::shared_ptr<rubble::C4Settings> C4Settings;
  std::shared_ptr<rubble::VolcanoSettings> VolcanoSettings;
  std::shared_ptr<rubble::TsunamiSettings> TsunamiSettings;
  std::shared_ptr<rubble::MeteorSettings> MeteorSettings;
  std::shared_ptr<rubble::EarthquakeSettings> EarthquakeSettings;
  std::shared_ptr<rubble::AntimatterExplosionSettings> AntimatterExplosionSettings;
};

}  // namespace rubble
