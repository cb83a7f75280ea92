#pragma once
#include <memory>
#include <string>

namespace rubble {

class Sprite;

// Procedural icons of the weapon strip and the menu buttons, drawn once and
// cached in the UI atlas. Unknown names get a plain target mark.
std::shared_ptr<Sprite> WeaponIcon(const std::string& weaponName);
// The name the strip shows under a weapon's icon: the template's name, or a
// shorter, spaced one where that reads better on a button.
std::string WeaponLabel(const std::string& weaponName);
std::shared_ptr<Sprite> MenuIcon(
    const std::string& name);  // "weather", "background", "city", "sound-on", ...

}  // namespace rubble
