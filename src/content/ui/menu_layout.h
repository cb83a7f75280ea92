#pragma once
#include <memory>
#include <vector>

#include "content/ui/props_page.h"
#include "platform/scene.h"

namespace rubble {

class Canvas;
class ConfirmDialog;
class FireWeaponBase;
class Graphics;
class InputProcess;
class Material;
class Menu;
class Texture2D;

struct MenuLayoutInput {
  std::vector<FireWeaponBase*> weapons;  // templates, in strip order
  InputProcess* input = nullptr;
  std::shared_ptr<Material> backgroundMaterial;
  std::vector<std::shared_ptr<Texture2D>> backgrounds;
  std::vector<const char*> backgroundNames;
  std::vector<PropEntry> props;  // the Props page's tiles, in order
};

struct MenuLayout {
  Canvas* canvas = nullptr;
  Menu* menu = nullptr;
  Graphics* graphics = nullptr;
  ConfirmDialog* confirm = nullptr;  // the questions the menu asks (quit)
};

// The whole interface: the swipeable weapon strip at the bottom with icons,
// names and cooldown overlays, the aiming arrow, the top bar (pages for
// weather, background, city (with the car-blast switch) and props, sound,
// graphics quality with its dots, outside links, quit, which asks first),
// the C4 button and the title label. Laid out for
// touch at a 1920 x 1080 reference: every target is at least 96 units.
MenuLayout BuildMenu(const MenuLayoutInput& in);

}  // namespace rubble
