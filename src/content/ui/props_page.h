#pragma once
#include <string>
#include <vector>

#include "platform/scene.h"

namespace rubble {

class InputProcess;
class Menu;

struct PropEntry {
  const Template* prop = nullptr;
  std::string label;
  std::string icon;  // a MenuIcon name
};

// The Props page: a scrolling grid of prop tiles under the top bar. Pressing
// a tile takes a copy of its prop; dragging out onto the city carries it
// there, and letting go drops it.
SceneObject* BuildPropsPage(Menu* menu, InputProcess* input, const std::vector<PropEntry>& props);

}  // namespace rubble
