/*
 * Maps sound names to synthesis functions and keeps the finished clips. One fixed table drives
 * everything: Get looks in the cache first, then finds the recipe, runs it and stores the clip.
 * IsLoop and Names read the table alone, so they synthesize nothing. A new sound needs a row here
 * as well as its name constant, or Get returns null for it.
 */
#include "content/sounds/sound_library.h"

#include <functional>
#include <map>

#include "content/sounds/synth.h"

namespace rubble {
namespace {
// The std::function holds either a plain synth function or a lambda that fixes a variant number,
// so both kinds fit one table.
struct Recipe {
  const char* name;
  std::function<dsp::Samples()> make;
  bool loop;
};

// Synth functions and name constants share identifiers, so only synth is opened here and the
// constants keep their sounds:: prefix.
const std::vector<Recipe>& Recipes() {
  using namespace synth;
  // Built on the first call and const from then on, so the pointers Find returns into it stay
  // valid. The loop flag should match how the synth function finishes its buffer: BeamHum ends in
  // FinishLoop and is true, UfoShot ends in FinishOneShot and is false.
  static const std::vector<Recipe> recipes = {
      {sounds::SmallExplosion, SmallExplosion, false},
      {sounds::BigExplosion, BigExplosion, false},
      {sounds::NukeRumble, NukeRumble, false},
      {sounds::BuildingBreak1, [] { return BuildingBreak(0); }, false},
      {sounds::BuildingBreak2, [] { return BuildingBreak(1); }, false},
      {sounds::BuildingBreak3, [] { return BuildingBreak(2); }, false},
      {sounds::CarExplosion, CarExplosion, false},
      {sounds::LightningCrack, LightningCrack, false},
      {sounds::ThunderRoll, ThunderRoll, false},
      {sounds::FootstepThud, FootstepThud, false},
      {sounds::BeamHum, BeamHum, true},
      {sounds::GravityHum, GravityHum, true},
      {sounds::PortalWhoosh, PortalWhoosh, false},
      {sounds::Splash1, [] { return Splash(0); }, false},
      {sounds::Splash2, [] { return Splash(1); }, false},
      {sounds::TsunamiRoar, TsunamiRoar, false},
      {sounds::UfoWarble, UfoWarble, false},
      {sounds::UfoShot, UfoShot, false},
      {sounds::RocketWhoosh, RocketWhoosh, false},
      {sounds::FireworkPop, FireworkPop, false},
      {sounds::VolcanoRise, VolcanoRise, false},
      {sounds::FireballLaunch, FireballLaunch, false},
      {sounds::HurricaneGale, HurricaneGale, false},
      {sounds::TornadoRoar, TornadoRoar, false},
      {sounds::EarthquakeRumble, EarthquakeRumble, false},
      {sounds::MonsterRoar, MonsterRoar, false},
      {sounds::UiClick, UiClick, false},
      {sounds::RainLoop, RainLoop, true},
      {sounds::StormWind, StormWind, true},
      {sounds::CityBed, CityBed, true},
      {sounds::ColonyHum, ColonyHum, true},
      {sounds::MissileBang, MissileBang, false},
      {sounds::CrateBreak, CrateBreak, false},
      {sounds::BarrelBlast, BarrelBlast, false},
      {sounds::WreckingBallClang, WreckingBallClang, false},
      {sounds::ContainerCrunch, ContainerCrunch, false},
      {sounds::BeamClang, BeamClang, false},
      {sounds::BoulderCrumble, BoulderCrumble, false},
      {sounds::CanisterPop, CanisterPop, false},
      {sounds::FireworkWhistle, FireworkWhistle, false},
      {sounds::C4Arm, C4Arm, false},
      {sounds::C4Blast, C4Blast, false},
      {sounds::BlackHoleDrone, BlackHoleDrone, false},
      {sounds::AntimatterCharge, AntimatterCharge, false},
      {sounds::AntimatterBurst, AntimatterBurst, false},
      {sounds::UfoCrash, UfoCrash, false},
      {sounds::BomberDrone, BomberDrone, false},
      {sounds::BombWhistle, BombWhistle, false},
      {sounds::AttackDive, AttackDive, false},
      {sounds::CannonBurst, CannonBurst, false},
      {sounds::PortalOpen, PortalOpen, false},
      {sounds::MonsterBeam, MonsterBeam, false},
      {sounds::SandwormBurst, SandwormBurst, false},
      {sounds::TentacleGroan, TentacleGroan, false},
  };
  return recipes;
}

// Compares text, not pointers, so a name built at run time matches too. If two rows shared a name,
// the first would win.
const Recipe* Find(const std::string& name) {
  for (const Recipe& r : Recipes())
    if (name == r.name) return &r;
  return nullptr;
}

std::map<std::string, AudioClipPtr>& Cache() {
  static std::map<std::string, AudioClipPtr> cache;
  return cache;
}
}  // namespace

AudioClipPtr SoundLibrary::Get(const std::string& name) {
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  const Recipe* r = Find(name);
  // Unknown names are not cached, so each such request scans the table again.
  if (!r) return nullptr;
  AudioClipPtr clip = AudioClip::Create(name, r->make(), static_cast<int>(dsp::SampleRate));
  cache.emplace(name, clip);
  return clip;
}

// Goes through Get, so clips already built are kept and a second call synthesizes nothing.
void SoundLibrary::Preload() {
  for (const Recipe& r : Recipes()) Get(r.name);
}

// An unknown name gives false, the same answer as a one-shot.
bool SoundLibrary::IsLoop(const std::string& name) {
  const Recipe* r = Find(name);
  return r && r->loop;
}

// Keeps the table's order, which is also the row order of the sound level report.
std::vector<std::string> SoundLibrary::Names() {
  std::vector<std::string> names;
  for (const Recipe& r : Recipes()) names.emplace_back(r.name);
  return names;
}

}  // namespace rubble
