#pragma once
// Weapon customisation panels.
//
// A panel is a menu page that edits one weapon's record inside
// Game::WeaponSettings() in place. Each value shows as a label with a minus
// and a plus step button beside it:
//   - a step is applied at once and clamped to the value's bounds (above
//     _max gives _max, else below _min gives _min); values loaded from
//     storage or restored by reset are shown as they are, the next step
//     clamps them;
//   - holding a step button repeats it: nothing for _buttonHeldDownTime
//     (0.5 s), then one step every physics step until the pointer comes up;
//   - releasing the pointer after pressing a step button (buttons tagged
//     "WeaponCustomizationBtn") saves all weapon settings;
//   - reset puts the weapon's defaults back through its Game::Default...
//     operation, shows them and saves.
// The weapons copy their record whenever they fire, so a change applies
// from the next shot.
//
// The panels are one family that differs only in the record, the values and
// their bounds, so one concrete class, UICustomizationPanel, draws every
// panel from a CustomizationPanelRow. UICustomizationBase owns the held
// repeat and the save; UICustomizationWeaponBaseFields bundles the three
// values of the bomb-type records (explosion force, blast radius, projectile
// speed) that several panels share.
//
// HOW TO ADD A PANEL: add one row to the table in
// src/content/ui/customization_panel_table.cpp (CustomizationPanelTable()).
// A row holds:
//   .weapon  the weapon template's name in the strip ("Clusterbomb"); the
//            panel opens from that weapon's customise icon,
//   .panel   the panel page's object name ("UICustomizationClusterBomb"),
//   .title   the heading the player reads,
//   .reset   the Game operation that rebuilds the record from the weapon's
//            defaults (&Game::DefaultClusterBombSettings),
//   .values  one CustomizationValueRow per edited value:
//              .field     Field<&WeaponSettings::ClusterBombSettings,
//                               &ClusterBombSettings::BombsToSpawn>()
//                         (an int32 field steps in whole numbers),
//              .caption   "Bombs", what the player reads beside the value,
//              .operation "UpdateBombsToSpawn", the step's name; the step
//                         buttons are named "<operation>-" and "<operation>+",
//              .label     "_bombsToSpawn", the value label's object name,
//              .step      the plus button's step (the minus button's is its
//                         negative), ._min and ._max the bounds;
//            or, for a bomb-type record, UICustomizationWeaponBaseFields{}
//            .Values<&WeaponSettings::NukeSettings>(), and for a force and
//            radius record UICustomizationForceRadiusFields{}.Values<
//            &WeaponSettings::C4Settings>(), with bounds and steps changed in
//            the braces,
//   .colours optional colour buttons (CustomizationColourRow): caption,
//            operation, swatch name, the preference key that keeps the pick,
//            and how to read and set the scene's colour.
// Nothing else: the menu builds the page, tags its step buttons, and the
// table test checks every row's reset, bounds and touch sizes.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/weapon_settings.h"
#include "platform/math/color.h"
#include "platform/scene.h"

namespace rubble {

class ColorPicker;
class Game;
class Image;
class Text;

// The tag of every step button; a release after pressing one saves.
inline constexpr std::string_view kWeaponCustomizationButtonTag = "WeaponCustomizationBtn";

// The held-button repeat and the save of every panel. Only the open
// (active) panel runs them.
class UICustomizationBase : public Behaviour {
 public:
  float _buttonHeldDownTime = 0.5f;          // seconds before a held button repeats
  double _heldDownTime = 0;                  // the game time at which repeating may start
  bool _buttonHeldDown = false;              // the pointer went down and has not come up
  Ref<SceneObject> _lastSelectedGameObject;  // the selected UI object at the end of the last frame

  virtual void Init() = 0;
  virtual void ResetCustomizationValues() = 0;

  void Start() override { Init(); }
  void Update() override;
  void FixedUpdate() override { HandleButtonHeldDown(); }
  void LateUpdate() override;
  // While a step button is held past the delay: its click, once per physics step.
  void HandleButtonHeldDown();

  static bool IsCustomizationButton(const SceneObject* object);

 protected:
  void SaveGameSettings();
};

// Where an edited value lives: its record's slot in WeaponSettings and the
// field in that record. Exactly one of the two is set; null while the record
// is absent.
struct CustomizationField {
  float* (*floatValue)(WeaponSettings&) = nullptr;
  std::int32_t* (*intValue)(WeaponSettings&) = nullptr;
  bool integer() const { return intValue != nullptr; }
};

// Field<&WeaponSettings::BombSettings, &BombSettings::BlastRadius>()
template <auto Slot, auto Member>
CustomizationField Field() {
  using Value = std::remove_cvref_t<decltype(((*(std::declval<WeaponSettings&>().*Slot)).*Member))>;
  static_assert(std::is_same_v<Value, float> || std::is_same_v<Value, std::int32_t>,
                "a panel edits float and int32 fields");
  auto get = [](WeaponSettings& s) -> Value* {
    auto& record = s.*Slot;
    return record ? &((*record).*Member) : nullptr;
  };
  CustomizationField f;
  if constexpr (std::is_same_v<Value, float>)
    f.floatValue = get;
  else
    f.intValue = get;
  return f;
}

// One edited value of a panel, as the table authors it.
struct CustomizationValueRow {
  CustomizationField field;
  const char* caption = "";    // what the player reads: "Blast radius"
  const char* operation = "";  // "UpdateBlastRadius"; names the step buttons
  const char* label = "";      // the value label's object name: "_blastRadius"
  float step = 1;              // plus adds it, minus takes it away
  float _min = 0;
  float _max = 100;

  // The bounds applied to v: above _max gives _max, else below _min gives _min.
  float Clamp(float v) const { return v > _max ? _max : (v < _min ? _min : v); }
};

// A colour button: shows the panel's colour picker for one colour of the
// scene. A pick changes that colour at once, its swatch, and the integer
// preference `key` (0xRRGGBB, saved when the pointer comes up); the next
// game starts from the stored colour.
struct CustomizationColourRow {
  const char* caption = "";    // "Sky top"
  const char* operation = "";  // "ShowTopSkyColourPicker"; names the button
  const char* swatch = "";     // the swatch image's object name: "_topSkyColour"
  const char* key = "";        // "NukeTopSkyColour"
  Color (*get)() = nullptr;    // the scene's colour now
  void (*set)(const Color&) = nullptr;
};

struct CustomizationPanelRow {
  const char* weapon = "";  // the weapon template's name in the strip
  const char* panel = "";   // the page's object name
  const char* title = "";
  void (Game::*reset)() = nullptr;
  std::vector<CustomizationValueRow> values;
  std::vector<CustomizationColourRow> colours;
};

// The three values of a bomb-type record, with the bounds and steps the
// Bomb and Nuke panels share; a row changes what it needs in the braces.
struct UICustomizationWeaponBaseFields {
  float _minForceExplosion = 0;
  float _maxForceExplosion = 1000;
  float _stepForceExplosion = 100;
  float _minBlastRadius = 0;
  float _maxBlastRadius = 50;
  float _stepBlastRadius = 1;
  float _minProjectileSpeed = 1;
  float _maxProjectileSpeed = 400;
  float _stepProjectileSpeed = 5;

  // Values<&WeaponSettings::NukeSettings>()
  template <auto Slot>
  std::vector<CustomizationValueRow> Values() const {
    using Record =
        typename std::remove_cvref_t<decltype(std::declval<WeaponSettings&>().*Slot)>::element_type;
    return {
        {Field<Slot, &Record::ExplosionForce>(), "Explosion force", "UpdateExplosionForce",
         "_forceExplosion", _stepForceExplosion, _minForceExplosion, _maxForceExplosion},
        {Field<Slot, &Record::BlastRadius>(), "Blast radius", "UpdateBlastRadius", "_blastRadius",
         _stepBlastRadius, _minBlastRadius, _maxBlastRadius},
        {Field<Slot, &Record::ProjectileSpeed>(), "Launch speed", "UpdateProjectileSpeed",
         "_ProjectileSpeed", _stepProjectileSpeed, _minProjectileSpeed, _maxProjectileSpeed},
    };
  }
};

// The two values of an explosion-force-and-blast-radius record (C4, firework,
// meteor, UFO), with their bounds and steps; a row changes what it needs in
// the braces.
struct UICustomizationForceRadiusFields {
  float _minExplosionForce = 0;
  float _maxExplosionForce = 400;
  float _stepExplosionForce = 10;
  float _minBlastRadius = 0;
  float _maxBlastRadius = 100;
  float _stepBlastRadius = 1;

  // Values<&WeaponSettings::C4Settings>()
  template <auto Slot>
  std::vector<CustomizationValueRow> Values() const {
    using Record =
        typename std::remove_cvref_t<decltype(std::declval<WeaponSettings&>().*Slot)>::element_type;
    return {
        {Field<Slot, &Record::ExplosionForce>(), "Explosion force", "UpdateExplosionForce",
         "_explosionForce", _stepExplosionForce, _minExplosionForce, _maxExplosionForce},
        {Field<Slot, &Record::BlastRadius>(), "Blast radius", "UpdateBlastRadius", "_radius",
         _stepBlastRadius, _minBlastRadius, _maxBlastRadius},
    };
  }
};

// The panel of one table row. The layout gives it a label per value and,
// with colour buttons, the picker's page, the picker and a swatch per colour.
class UICustomizationPanel final : public UICustomizationBase {
 public:
  const CustomizationPanelRow* _row = nullptr;  // table rows live for the whole run
  std::vector<Ref<Text>> _labels;               // parallel to _row->values
  Ref<SceneObject> _colourPicker;               // the picker's page, hidden on opening
  Ref<ColorPicker> _picker;
  std::vector<Ref<Image>> _swatches;  // parallel to _row->colours

  void Init() override;
  void ResetCustomizationValues() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void DisplayValues();
  // The step of value `index`: add, clamp, store in the record, show.
  // Nothing while the record is absent.
  void Step(size_t index, float step);
  // The same by the value's operation name ("UpdateBlastRadius"); false
  // when this panel has no such value.
  bool UpdateValue(std::string_view operation, float step);
  // The value's text as the label shows it ("12.5", "100"; "-" while absent).
  std::string ValueText(size_t index) const;

  // Shows the picker for colour `index`, starting from the scene's colour;
  // its picks go to that colour only. Reset also puts the authored colours back.
  void ShowColourPicker(size_t index);
  void HideColourPicker();
  // Keeps the scene's authored colours for reset, then gives the scene the
  // colours the player picked in earlier games. Once, before the first frame
  // (the panels start hidden, so LoadStoredColours calls it).
  void LoadColours();

 private:
  void PickColour(size_t index, const Color& colour);
  void DisplayColours();
  std::vector<Color> _authoredColours;  // parallel to _row->colours
  bool _coloursChanged = false;         // picked but not yet saved
};

// Before the first frame, once the scene's objects are awake: LoadColours on
// every panel with colour buttons.
class LoadStoredColours : public Behaviour {
 public:
  std::vector<Ref<UICustomizationPanel>> _panels;
  void Start() override;
};

}  // namespace rubble
