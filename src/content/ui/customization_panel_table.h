#pragma once
#include <string_view>
#include <vector>

#include "ui/ui_customization_base.h"

namespace rubble {

// Every weapon's customisation panel, one row each. How to add one: the
// comment at the top of customization_panel_table.cpp.
const std::vector<CustomizationPanelRow>& CustomizationPanelTable();
// The row of the weapon template named `weapon` (case ignored), or null.
const CustomizationPanelRow* FindCustomizationPanelRow(std::string_view weapon);

}  // namespace rubble
