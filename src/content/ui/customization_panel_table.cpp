// The weapon customisation panels, one row per weapon.
//
// HOW TO ADD A PANEL: append a row below. A row holds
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
//               1, 100}                  _min, _max (when _min > _max, _max wins)
//            or, for a record with ExplosionForce, BlastRadius and
//            ProjectileSpeed, UICustomizationWeaponBaseFields{...}.Values<&
//            WeaponSettings::NukeSettings>(), changing bounds and steps in the braces.
// Choose bounds that hold the template's defaults with room to play on both
// sides, and steps that reach a useful change in a few taps; the table test
// checks both, and that reset gives the template's values. The menu builds
// the page and opens it from the weapon's customise icon; a weapon without a
// row shows no customise icon.
#include "content/ui/customization_panel_table.h"

#include "game/game.h"
#include "platform/text.h"

namespace rubble {

const std::vector<CustomizationPanelRow>& CustomizationPanelTable() {
  static const std::vector<CustomizationPanelRow> rows = {
      {.weapon = "Bomb",
       .panel = "UICustomizationBomb",
       .title = "Bomb",
       .reset = &Game::DefaultBombSettings,
       .values =
           UICustomizationWeaponBaseFields{._maxForceExplosion = 10000, ._minProjectileSpeed = 5}
               .Values<&WeaponSettings::BombSettings>()},
  };
  return rows;
}

const CustomizationPanelRow* FindCustomizationPanelRow(std::string_view weapon) {
  for (const CustomizationPanelRow& row : CustomizationPanelTable())
    if (EqualsIgnoreCase(row.weapon, weapon)) return &row;
  return nullptr;
}

}  // namespace rubble
