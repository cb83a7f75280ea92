#include "game/settings_json.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <tuple>
#include <vector>

namespace rubble {
namespace {
// Numbers with a fraction or exponent are parsed straight to float, so a
// shortest float text reads back to exactly the float that was written.
using Json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

template <typename Record, typename Value>
struct Field {
  const char* name;
  Value Record::*member;
};

// The fields of each weapon record, in their saved order.
template <typename Record>
struct RecordFields;

template <>
struct RecordFields<BlackHoleSettings> {
  using R = BlackHoleSettings;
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
  const char* name;
  std::shared_ptr<Record> WeaponSettings::*member;
};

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

void AppendName(std::string& out, const char* name) {
  out += '"';
  out += name;
  out += "\":";
}

bool AppendValue(std::string& out, float value) {
  if (!std::isfinite(value)) return false;
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  out += text;
  // "-0" would read back as the integer 0 and lose its sign.
  if (text == "-0") out += ".0";
  return true;
}

bool AppendValue(std::string& out, std::int32_t value) {
  char buffer[16];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
  return true;
}

template <typename Record>
bool AppendRecord(std::string& out, const Record& record) {
  out += '{';
  bool first = true;
  for (const auto& field : RecordFields<Record>::fields) {
    if (!first) out += ',';
    first = false;
    AppendName(out, field.name);
    if (!AppendValue(out, record.*field.member)) return false;
  }
  out += '}';
  return true;
}

bool ReadValue(const Json& json, float& out) {
  float value;
  if (json.is_number_float())
    value = json.get<float>();
  else if (json.is_number_unsigned())
    value = static_cast<float>(json.get<std::uint64_t>());
  else if (json.is_number_integer())
    value = static_cast<float>(json.get<std::int64_t>());
  else
    return false;
  if (!std::isfinite(value)) return false;
  out = value;
  return true;
}

bool ReadValue(const Json& json, std::int32_t& out) {
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  if (json.is_number_unsigned()) {
    auto value = json.get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(kMax)) return false;
    out = static_cast<std::int32_t>(value);
    return true;
  }
  if (json.is_number_integer()) {
    auto value = json.get<std::int64_t>();
    if (value < kMin || value > kMax) return false;
    out = static_cast<std::int32_t>(value);
    return true;
  }
  return false;
}

template <typename Record>
bool ReadRecord(const Json& json, Record& record) {
  if (!json.is_object()) return false;
  for (const auto& field : RecordFields<Record>::fields) {
    auto it = json.find(field.name);
    if (it != json.end() && !ReadValue(*it, record.*field.member)) return false;
  }
  return true;
}

std::optional<Json> ParseObject(std::string_view text) {
  // The parser stops at a NUL byte as if the text ended there; JSON never
  // holds one raw, so a text with one is garbage.
  if (text.find('\0') != std::string_view::npos) return std::nullopt;
  Json json = Json::parse(text.data(), text.data() + text.size(), nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  return json;
}

constexpr const char* kCarExplosionCauseDamage = "CarExplosionCauseDamage";
}  // namespace

std::string SettingsJson::Write(const GameSettings& settings) {
  std::string out = "{";
  AppendName(out, kCarExplosionCauseDamage);
  out += settings.CarExplosionCauseDamage ? "true" : "false";
  out += '}';
  return out;
}

std::optional<std::string> SettingsJson::Write(const WeaponSettings& settings) {
  std::string out = "{";
  bool ok = true;
  bool first = true;
  std::apply(
      [&](const auto&... records) {
        auto append = [&](const auto& entry) {
          if (!first) out += ',';
          first = false;
          AppendName(out, entry.name);
          const auto& record = settings.*entry.member;
          if (!record)
            out += "null";
          else
            ok = ok && AppendRecord(out, *record);
        };
        (append(records), ...);
      },
      kWeaponRecords);
  if (!ok) return std::nullopt;
  out += '}';
  return out;
}

std::optional<GameSettings> SettingsJson::ReadGameSettings(std::string_view text) {
  auto json = ParseObject(text);
  if (!json) return std::nullopt;
  GameSettings settings;
  auto it = json->find(kCarExplosionCauseDamage);
  if (it != json->end()) {
    if (!it->is_boolean()) return std::nullopt;
    settings.CarExplosionCauseDamage = it->get<bool>();
  }
  return settings;
}

std::optional<WeaponSettings> SettingsJson::ReadWeaponSettings(std::string_view text) {
  auto json = ParseObject(text);
  if (!json) return std::nullopt;
  WeaponSettings settings;
  bool ok = true;
  std::apply(
      [&](const auto&... records) {
        auto read = [&](const auto& entry) {
          auto it = json->find(entry.name);
          if (!ok || it == json->end() || it->is_null()) return;
          using Record =
              typename std::remove_reference_t<decltype(settings.*entry.member)>::element_type;
          auto record = std::make_shared<Record>();
          ok = ReadRecord(*it, *record);
          settings.*entry.member = std::move(record);
        };
        (read(records), ...);
      },
      kWeaponRecords);
  if (!ok) return std::nullopt;
  return settings;
}

}  // namespace rubble
