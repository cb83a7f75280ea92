/*
 * Converts the settings records to and from JSON by walking constant tables instead of naming each
 * field in code. kWeaponRecords lists the members of WeaponSettings, and RecordFields lists the
 * fields inside each record; writing and reading both go through these tables, so the two
 * directions use the same names. WriteRecord and ReadRecord handle one record, with the overloads
 * of WriteValue and ReadValue chosen by the field's type. A failure while reading gives up the
 * whole result, never a half-filled one.
 */
#include "game/settings_json.h"

#include <array>
#include <tuple>

#include "platform/json.h"

namespace rubble {
namespace {

// Pairs a saved name with a pointer to the member it belongs to. Value is part of the type, so the
// compiler picks the matching WriteValue and ReadValue overload.
template <typename Record, typename Value>
struct Field {
  const char* name;
  // Applied as record.*member, which gives a constant value when writing and an assignable one
  // when reading.
  Value Record::*member;
};

// The fields of each weapon record, in their saved order.
template <typename Record>
struct RecordFields;

// The general template has no definition, so writing or reading a record type without its own
// specialisation fails to compile.
template <>
struct RecordFields<BlackHoleSettings> {
  using R = BlackHoleSettings;
  // The strings are what saved texts contain. Renaming one makes older saves look as if the member
  // were missing, and it then keeps its constructed value. The array size must grow with a new
  // entry.
  static constexpr std::array<Field<R, float>, 3> fields{
      {{"EffectRadius", &R::EffectRadius},
       {"Force", &R::Force},
       {"DestroyDistance", &R::DestroyDistance}}};
};
template <>
struct RecordFields<NukeSettings> {
  using R = NukeSettings;
  static constexpr std::array<Field<R, float>, 3> fields{
      {{"ExplosionForce", &R::ExplosionForce},
       {"BlastRadius", &R::BlastRadius},
       {"ProjectileSpeed", &R::ProjectileSpeed}}};
};
template <>
struct RecordFields<BombSettings> {
  using R = BombSettings;
  static constexpr std::array<Field<R, float>, 3> fields{
      {{"ExplosionForce", &R::ExplosionForce},
       {"BlastRadius", &R::BlastRadius},
       {"ProjectileSpeed", &R::ProjectileSpeed}}};
};
template <>
struct RecordFields<ParticleBeamSettings> {
  using R = ParticleBeamSettings;
  static constexpr std::array<Field<R, float>, 3> fields{{{"BlastForce", &R::BlastForce},
                                                          {"BlastRadius", &R::BlastRadius},
                                                          {"HitDelay", &R::HitDelay}}};
};
template <>
struct RecordFields<ClusterBombSettings> {
  using R = ClusterBombSettings;
  // An integer field needs its own Value type here: a record's fields share one array, so a record
  // cannot mix float and integer fields in this form.
  static constexpr std::array<Field<R, std::int32_t>, 1> fields{
      {{"BombsToSpawn", &R::BombsToSpawn}}};
};
template <>
struct RecordFields<HurricaneSettings> {
  using R = HurricaneSettings;
  static constexpr std::array<Field<R, float>, 1> fields{{{"Force", &R::Force}}};
};
template <>
struct RecordFields<FireworkSettings> {
  using R = FireworkSettings;
  static constexpr std::array<Field<R, float>, 2> fields{
      {{"ExplosionForce", &R::ExplosionForce}, {"BlastRadius", &R::BlastRadius}}};
};
template <>
struct RecordFields<UFOSettings> {
  using R = UFOSettings;
  static constexpr std::array<Field<R, float>, 2> fields{
      {{"ExplosionForce", &R::ExplosionForce}, {"BlastRadius", &R::BlastRadius}}};
};
template <>
struct RecordFields<C4Settings> {
  using R = C4Settings;
  static constexpr std::array<Field<R, float>, 2> fields{
      {{"ExplosionForce", &R::ExplosionForce}, {"BlastRadius", &R::BlastRadius}}};
};
template <>
struct RecordFields<VolcanoSettings> {
  using R = VolcanoSettings;
  // Being an integer field, this is read through Int32, so a saved value that does not convert to
  // a 32-bit integer rejects the text.
  static constexpr std::array<Field<R, std::int32_t>, 1> fields{
      {{"NumFireBalls", &R::NumFireBalls}}};
};
template <>
struct RecordFields<TsunamiSettings> {
  using R = TsunamiSettings;
  static constexpr std::array<Field<R, float>, 1> fields{{{"Force", &R::Force}}};
};
template <>
struct RecordFields<MeteorSettings> {
  using R = MeteorSettings;
  static constexpr std::array<Field<R, float>, 2> fields{
      {{"ExplosionForce", &R::ExplosionForce}, {"BlastRadius", &R::BlastRadius}}};
};
template <>
struct RecordFields<EarthquakeSettings> {
  using R = EarthquakeSettings;
  static constexpr std::array<Field<R, float>, 2> fields{
      {{"StartForce", &R::StartForce}, {"EndForce", &R::EndForce}}};
};
template <>
struct RecordFields<AntimatterExplosionSettings> {
  using R = AntimatterExplosionSettings;
  static constexpr std::array<Field<R, float>, 3> fields{{{"EffectRadius", &R::EffectRadius},
                                                          {"SuctionForce", &R::SuctionForce},
                                                          {"ExplosionForce", &R::ExplosionForce}}};
};

// The weapon records of `WeaponSettings`, in their saved order.
template <typename Record>
struct RecordMember {
  // The key of the record's object in the outer JSON object, separate from the names of the fields
  // inside it.
  const char* name;
  // The pointer is null when the record is absent; writing then gives null, and reading leaves it
  // null.
  std::shared_ptr<Record> WeaponSettings::*member;
};

// A tuple is used because every entry has a different type, which an array could not hold. A
// record added to WeaponSettings but not here would be neither saved nor loaded.
constexpr auto kWeaponRecords = std::make_tuple(
    RecordMember<BlackHoleSettings>{"BlackHoleSettings", &WeaponSettings::BlackHoleSettings},
    RecordMember<NukeSettings>{"NukeSettings", &WeaponSettings::NukeSettings},
    RecordMember<BombSettings>{"BombSettings", &WeaponSettings::BombSettings},
    RecordMember<ParticleBeamSettings>{"ParticleBeamSettings",
                                       &WeaponSettings::ParticleBeamSettings},
    RecordMember<ClusterBombSettings>{"ClusterBombSettings", &WeaponSettings::ClusterBombSettings},
    RecordMember<HurricaneSettings>{"HurricaneSettings", &WeaponSettings::HurricaneSettings},
    RecordMember<FireworkSettings>{"FireworkSettings", &WeaponSettings::FireworkSettings},
    RecordMember<UFOSettings>{"UFOSettings", &WeaponSettings::UFOSettings},
    RecordMember<C4Settings>{"C4Settings", &WeaponSettings::C4Settings},
    RecordMember<VolcanoSettings>{"VolcanoSettings", &WeaponSettings::VolcanoSettings},
    RecordMember<TsunamiSettings>{"TsunamiSettings", &WeaponSettings::TsunamiSettings},
    RecordMember<MeteorSettings>{"MeteorSettings", &WeaponSettings::MeteorSettings},
    RecordMember<EarthquakeSettings>{"EarthquakeSettings", &WeaponSettings::EarthquakeSettings},
    RecordMember<AntimatterExplosionSettings>{"AntimatterExplosionSettings",
                                              &WeaponSettings::AntimatterExplosionSettings});

void WriteValue(JsonWriter& out, float value) {
  out.Float(value);
}
void WriteValue(JsonWriter& out, std::int32_t value) {
  out.Int(value);
}

template <typename Record>
void WriteRecord(JsonWriter& out, const Record& record) {
  out.BeginObject();
  for (const auto& field : RecordFields<Record>::fields) {
    out.Name(field.name);
    WriteValue(out, record.*field.member);
  }
  out.EndObject();
}

// Leaves the target unchanged when the JSON value does not fit, and reports that through the
// result.
bool ReadValue(const JsonValue& json, float& out) {
  auto value = json.Float();
  if (value) out = *value;
  return value.has_value();
}
bool ReadValue(const JsonValue& json, std::int32_t& out) {
  auto value = json.Int32();
  if (value) out = *value;
  return value.has_value();
}

// Reads over a record that already holds its constructed values. On false, the fields before the
// bad one have already been changed, so the caller must not use the record.
template <typename Record>
bool ReadRecord(const JsonValue& json, Record& record) {
  // Tested first because the member lookups below are meant for an object.
  if (!json.IsObject()) return false;
  for (const auto& field : RecordFields<Record>::fields) {
    auto member = json.Member(field.name);
    // A missing member is no failure: the && stops before ReadValue and the field keeps its value.
    // Only a member that is present and unreadable ends the loop.
    if (member && !ReadValue(*member, record.*field.member)) return false;
  }
  return true;
}

// Shared by the writer and the reader, so the saved name cannot differ between them.
constexpr const char* kCarExplosionCauseDamage = "CarExplosionCauseDamage";
}  // namespace

// Returns plain text, not an optional, because the only value written is a bool, which JSON can
// always express.
std::string SettingsJson::Write(const GameSettings& settings) {
  JsonWriter out;
  out.BeginObject();
  out.Name(kCarExplosionCauseDamage);
  out.Bool(settings.CarExplosionCauseDamage);
  out.EndObject();
  return out.text();
}

std::optional<std::string> SettingsJson::Write(const WeaponSettings& settings) {
  JsonWriter out;
  out.BeginObject();
  std::apply(
      [&](const auto&... records) {
        // A generic lambda, since each tuple entry brings its own record type; the fold below
        // calls it once per entry, in table order.
        auto write = [&](const auto& entry) {
          // Written before the null test, so each record has its name in the text even when its
          // value is null.
          out.Name(entry.name);
          if (const auto& record = settings.*entry.member)
            WriteRecord(out, *record);
          else
            out.Null();
        };
        (write(records), ...);
      },
      kWeaponRecords);
  out.EndObject();
  // Checked once after the last record, so a single NaN or infinite float in one record means no
  // text for any of them.
  if (!out.ok()) return std::nullopt;
  return out.text();
}

std::optional<GameSettings> SettingsJson::ReadGameSettings(std::string_view text) {
  auto json = JsonValue::ParseObject(text);
  if (!json) return std::nullopt;
  GameSettings settings;
  // A text without this member is accepted and leaves the option false, whereas a value of another
  // type, such as 1, rejects the text.
  if (auto member = json->Member(kCarExplosionCauseDamage)) {
    auto value = member->Bool();
    if (!value) return std::nullopt;
    settings.CarExplosionCauseDamage = *value;
  }
  return settings;
}

std::optional<WeaponSettings> SettingsJson::ReadWeaponSettings(std::string_view text) {
  auto json = JsonValue::ParseObject(text);
  if (!json) return std::nullopt;
  WeaponSettings settings;
  // The fold below cannot be left early, so after a bad record this flag turns the remaining calls
  // into no-ops. It also keeps a later good record from setting the result back to true.
  bool ok = true;
  std::apply(
      [&](const auto&... records) {
        auto read = [&](const auto& entry) {
          auto member = json->Member(entry.name);
          // Null has to be sorted out here, because ReadRecord would reject it as not being an
          // object. With "NukeSettings":null the pointer stays null and Game::Start later fills
          // it.
          if (!ok || !member || member->IsNull()) return;
          using Record =
              typename std::remove_reference_t<decltype(settings.*entry.member)>::element_type;
          // Created with its constructed values, which the members missing from the text then
          // keep. An empty object {} therefore gives a present record, not an absent one.
          auto record = std::make_shared<Record>();
          ok = ReadRecord(*member, *record);
          settings.*entry.member = std::move(record);
        };
        (read(records), ...);
      },
      kWeaponRecords);
  // Drops the records read before the bad one as well, so the caller starts again from an empty
  // WeaponSettings.
  if (!ok) return std::nullopt;
  return settings;
}

}  // namespace rubble
