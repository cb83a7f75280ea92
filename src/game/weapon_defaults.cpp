/*
 * Keeps a table of one name and one filler function per weapon record, indexed by the enum's
 * value; Register writes a slot and the other calls read it.
 */
#include "game/weapon_defaults.h"

#include <array>
#include <string>

namespace rubble {
namespace {
struct Entry {
  std::string name;
  WeaponDefaultsFiller filler = nullptr;
};

// Built on first call, so Register finds the table ready even when another file's static
// initialisation calls it.
std::array<Entry, kWeaponRecordCount>& Entries() {
  static std::array<Entry, kWeaponRecordCount> entries;
  return entries;
}

Entry& At(WeaponRecord record) {
  return Entries()[static_cast<size_t>(record)];
}
}  // namespace

void WeaponDefaults::Register(WeaponRecord record, std::string_view name,
                              WeaponDefaultsFiller filler) {
  At(record) = {std::string(name), filler};
}

bool WeaponDefaults::IsRegistered(WeaponRecord record) {
  return At(record).filler != nullptr;
}

std::string_view WeaponDefaults::Name(WeaponRecord record) {
  return At(record).name;
}

bool WeaponDefaults::Fill(WeaponRecord record, const WeaponMenu* menu, WeaponSettings& settings) {
  WeaponDefaultsFiller filler = At(record).filler;
  return filler && filler(menu, settings);
}

}  // namespace rubble
