// The weapon customisation panels, one row per weapon.
//
// HOW TO ADD A PANEL: append a row to the table below. A row holds
//   .weapon  the weapon template's name as the strip lists it ("Clusterbomb"),
//   .panel   the page's object name ("UICustomizationClusterBomb"),
//   .title   the heading the player reads,
//   .reset   the Game operation that rebuilds the weapon's record from its
//            template (&Game::DefaultClusterBombSettings),
//   .values  one CustomizationValueRow per edited value, in display order:
//              {Field<&WeaponSettings::ClusterBombSettings,
//                     &ClusterBombSettings::BombsToSpawn>(),
//               "Bombs",                 caption
//               "UpdateBombsToSpawn",    operation; buttons "<op>-", "<op>+"
//               "_bombsToSpawn",         the value label's name
//               1,                       step (int32 fields step whole numbers)
//               1, 100}                  _min, _max: a step above _max gives
//                                        _max, else one below _min gives _min
//            or a shared bundle, changing bounds and steps in its braces:
//            UICustomizationWeaponBaseFields{...}.Values<&WeaponSettings::
//            NukeSettings>() for ExplosionForce, BlastRadius, ProjectileSpeed;
//            UICustomizationForceRadiusFields{...}.Values<&WeaponSettings::
//            C4Settings>() for ExplosionForce and BlastRadius,
//   .colours optional colour buttons: {caption, "Show...ColourPicker", swatch
//            name, preference key, get, set}; the picks are kept in the
//            preference store, and reset puts the authored colours back.
// Choose bounds that hold the template's defaults with room to play on both
// sides, and steps that reach a useful change in a few taps; the table test
// checks both, that reset gives the template's values, and that the page fits
// the screen. The menu builds the page and opens it from the weapon's
// customise icon; a weapon without a row shows no customise icon.
#include "content/ui/customization_panel_table.h"

#include "game/game.h"
#include "platform/text.h"
#include "presentation/sky_changer.h"
#include "weapons/beams/particle_beam.h"

namespace rubble {
namespace {
Color Sky(Color (SkyChanger::*get)() const) {
  SkyChanger* sky = SkyChanger::Instance();
  return sky ? (sky->*get)() : Color::Black();
}
void SetSky(void (SkyChanger::*set)(const Color&), const Color& c) {
  if (SkyChanger* sky = SkyChanger::Instance()) (sky->*set)(c);
}
}  // namespace

const std::vector<CustomizationPanelRow>& CustomizationPanelTable() {
  static const std::vector<CustomizationPanelRow> rows = {
      {.weapon = "Bomb",
       .panel = "UICustomizationBomb",
       .title = "Bomb",
       .reset = &Game::DefaultBombSettings,
       .values =
           UICustomizationWeaponBaseFields{._maxForceExplosion = 10000, ._minProjectileSpeed = 5}
               .Values<&WeaponSettings::BombSettings>()},
      {.weapon = "Nuke",
       .panel = "UICustomizationNuke",
       .title = "Nuke",
       .reset = &Game::DefaultNukeSettings,
       .values =
           UICustomizationWeaponBaseFields{
               ._maxForceExplosion = 20000, ._stepForceExplosion = 250, ._minProjectileSpeed = 5}
               .Values<&WeaponSettings::NukeSettings>(),
       // The sky and light the nuke leaves behind.
       .colours = {{"Sky top", "ShowTopSkyColourPicker", "_topSkyColour", "NukeTopSkyColour",
                    [] { return Sky(&SkyChanger::NukeTopSkyColour); },
                    [](const Color& c) { SetSky(&SkyChanger::SetNukeTopSkyColour, c); }},
                   {"Horizon", "ShowBottomSkyColourPicker", "_bottomSkyColour",
                    "NukeBottomSkyColour", [] { return Sky(&SkyChanger::NukeBottomSkyColour); },
                    [](const Color& c) { SetSky(&SkyChanger::SetNukeBottomSkyColour, c); }},
                   {"Light", "ShowLightColourPicker", "_lightColour", "NukeLightColour",
                    [] { return Sky(&SkyChanger::NukeLightColour); },
                    [](const Color& c) { SetSky(&SkyChanger::SetNukeLightColour, c); }}}},
      // The meteor always falls at its template's speed: force and radius only.
      {.weapon = "Meteor",
       .panel = "UICustomizationMeteor",
       .title = "Meteor",
       .reset = &Game::DefaultMeteorSettings,
       .values =
           UICustomizationForceRadiusFields{._maxExplosionForce = 16000, ._stepExplosionForce = 250}
               .Values<&WeaponSettings::MeteorSettings>()},
      {.weapon = "Clusterbomb",
       .panel = "UICustomizationClusterBomb",
       .title = "Cluster bomb",
       .reset = &Game::DefaultClusterBombSettings,
       .values =
           {{Field<&WeaponSettings::ClusterBombSettings, &ClusterBombSettings::BombsToSpawn>(),
             "Bomblets", "UpdateBombsToSpawn", "_bombsToSpawn", 1, 1, 100}}},
      {.weapon = "Firework",
       .panel = "UICustomizationFirework",
       .title = "Firework",
       .reset = &Game::DefaultFireworkSettings,
       .values =
           UICustomizationForceRadiusFields{._maxExplosionForce = 2000, ._stepExplosionForce = 50}
               .Values<&WeaponSettings::FireworkSettings>()},
      // Both strengths share one pair of bounds.
      {.weapon = "EarthQuake",
       .panel = "UICustomizationEarthquake",
       .title = "Earthquake",
       .reset = &Game::DefaultEarthquakeSettings,
       .values = {{Field<&WeaponSettings::EarthquakeSettings, &EarthquakeSettings::StartForce>(),
                   "Start force", "UpdateStartForce", "_startForce", 2, 0, 400},
                  {Field<&WeaponSettings::EarthquakeSettings, &EarthquakeSettings::EndForce>(),
                   "End force", "UpdateEndForce", "_endForce", 4, 0, 400}}},
      {.weapon = "C4",
       .panel = "UICustomizationC4",
       .title = "C4 charge",
       .reset = &Game::DefaultC4Settings,
       .values =
           UICustomizationForceRadiusFields{._maxExplosionForce = 10000, ._stepExplosionForce = 100}
               .Values<&WeaponSettings::C4Settings>()},
      {.weapon = "BlackHole",
       .panel = "UICustomizationBlackHole",
       .title = "Black hole",
       .reset = &Game::DefaultBlackHoleSettings,
       .values = {{Field<&WeaponSettings::BlackHoleSettings, &BlackHoleSettings::EffectRadius>(),
                   "Reach", "UpdateEffectRadius", "_effectRadius", 1, 0, 100},
                  {Field<&WeaponSettings::BlackHoleSettings, &BlackHoleSettings::Force>(), "Pull",
                   "UpdateForce", "_force", 5, 0, 100},
                  {Field<&WeaponSettings::BlackHoleSettings, &BlackHoleSettings::DestroyDistance>(),
                   "Swallow", "UpdateDestroyDistance", "_destroyDistance", 0.5f, 0, 100}}},
      {.weapon = "AntimatterExplosion",
       .panel = "UICustomizationAntimatterExplosion",
       .title = "Antimatter",
       .reset = &Game::DefaultAntimatterExplosion,
       .values = {{Field<&WeaponSettings::AntimatterExplosionSettings,
                         &AntimatterExplosionSettings::EffectRadius>(),
                   "Reach", "UpdateEffectRadius", "_effectRadius", 1, 0, 100},
                  {Field<&WeaponSettings::AntimatterExplosionSettings,
                         &AntimatterExplosionSettings::SuctionForce>(),
                   "Suction", "UpdateSuctionForce", "_suctionForce", 5, 0, 500},
                  {Field<&WeaponSettings::AntimatterExplosionSettings,
                         &AntimatterExplosionSettings::ExplosionForce>(),
                   "Blow-out", "UpdateExplosionForce", "_explosionForce", 10, 0, 500}}},
      {.weapon = "Hurricane",
       .panel = "UICustomizationHurricane",
       .title = "Hurricane",
       .reset = &Game::DefaultHurricaneSettings,
       .values = {{Field<&WeaponSettings::HurricaneSettings, &HurricaneSettings::Force>(), "Force",
                   "UpdateForce", "_force", 10, 0, 400}}},
      {.weapon = "UFO",
       .panel = "UICustomizationUFO",
       .title = "UFO",
       .reset = &Game::DefaultUfoSettings,
       .values =
           UICustomizationForceRadiusFields{._maxExplosionForce = 8000, ._stepExplosionForce = 100}
               .Values<&WeaponSettings::UFOSettings>()},
      {.weapon = "Volcano",
       .panel = "UICustomizationVolcano",
       .title = "Volcano",
       .reset = &Game::DefaultVolcanoSettings,
       .values = {{Field<&WeaponSettings::VolcanoSettings, &VolcanoSettings::NumFireBalls>(),
                   "Fireballs", "UpdateBallsToFire", "_ballsToFire", 1, 0, 100}}},
      {.weapon = "ParticleBeam",
       .panel = "UICustomizationParticleBeam",
       .title = "Particle beam",
       .reset = &Game::DefaultParticleBeamSettings,
       .values =
           {{Field<&WeaponSettings::ParticleBeamSettings, &ParticleBeamSettings::BlastForce>(),
             "Force", "UpdateBlastForce", "_blastForce", 2, 0, 1000},
            {Field<&WeaponSettings::ParticleBeamSettings, &ParticleBeamSettings::BlastRadius>(),
             "Width", "UpdateBlastRadius", "_blastRadius", 0.5f, 0, 50},
            {Field<&WeaponSettings::ParticleBeamSettings, &ParticleBeamSettings::HitDelay>(),
             "Warm-up", "UpdateHitDelay", "_hitDelay", 0.25f, 0, 10}},
       // The light the beam gives the scene while it strikes.
       .colours = {{"Light", "ShowSkyColourPicker", "_skyColour", "ParticleBeamSkyColour",
                    [] {
                      ParticleBeam* beam = ParticleBeam::Instance();
                      return beam ? beam->_skyColour : Color(0, 0, 0, 0);
                    },
                    [](const Color& c) {
                      if (ParticleBeam* beam = ParticleBeam::Instance()) beam->_skyColour = c;
                    }}}},
      {.weapon = "Tsunami",
       .panel = "UICustomizationTsunami",
       .title = "Tsunami",
       .reset = &Game::DefaultTsunamiSettings,
       .values = {{Field<&WeaponSettings::TsunamiSettings, &TsunamiSettings::Force>(), "Force",
                   "UpdateForce", "_force", 1, 0, 100}}},
  };
  return rows;
}

const CustomizationPanelRow* FindCustomizationPanelRow(std::string_view weapon) {
  for (const CustomizationPanelRow& row : CustomizationPanelTable())
    if (EqualsIgnoreCase(row.weapon, weapon)) return &row;
  return nullptr;
}

}  // namespace rubble
