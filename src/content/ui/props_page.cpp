/*
 * Builds the page from which props are dragged into the city. Page supplies the hidden window, a
 * masked scroll view is laid inside it, and one tile per PropEntry is placed on a content panel
 * whose height follows the number of props. The tiles carry the drag component, which gets the
 * input, the menu, the page and the prop to work with.
 */
#include "content/ui/props_page.h"

#include <algorithm>

#include "content/ui/ui_kit.h"
#include "content/ui/weapon_icons.h"
#include "input/input_process.h"
#include "input/ui_drag_and_drop_world.h"
#include "platform/ui.h"
#include "ui/menu.h"

namespace rubble {
namespace {
constexpr float kTile = 150;  // square tiles, three to a row
constexpr float kGap = 15;
constexpr int kColumns = 3;
constexpr int kRowsShown = 3;  // the page's height, in the pages' button rows
}  // namespace

SceneObject* BuildPropsPage(Menu* menu, InputProcess* input, const std::vector<PropEntry>& props) {
  SceneObject* page = Page("PropsPage", menu, "Props", kRowsShown);
  // The list: a vertical scroll view below the title, clipped to its box.
  auto* list = CreateUiObject("List", page->transform());
  // The page is 150 + 3 * 120 = 510 high, so the list shows 510 - 15 - 100 = 395 of it, a little
  // over two rows of 165. Further rows are reached by scrolling.
  list->GetComponent<RectTransform>()->Stretch({15, 15}, {-15, -100});
  AddImage(list, SpriteFactory::RoundedRect(8), Color(1, 1, 1, 0));  // takes drags in the gaps
  list->AddComponent<RectMask>();
  auto* scroll = list->AddComponent<ScrollRect>();
  scroll->SetHorizontal(false);
  scroll->SetMovementType(ScrollRect::MovementType::Clamped);
  auto* content = CreateUiObject("Content", list->transform());
  auto* contentRect = content->GetComponent<RectTransform>();
  // Rounds up so a part-filled last row still gets its height: 7 props give (7 + 2) / 3 = 3 rows,
  // none give 0.
  const int rows = static_cast<int>((props.size() + kColumns - 1) / kColumns);
  contentRect->SetAnchors({0, 1}, {1, 1});
  contentRect->SetPivot({0.5f, 1});
  contentRect->SetSizeDelta({0, rows * (kTile + kGap)});
  contentRect->SetAnchoredPosition({0, 0});
  scroll->SetContent(contentRect);
  for (size_t i = 0; i < props.size(); ++i) {
    const PropEntry& e = props[i];
    // Centres the columns on zero: -1, 0 and 1, which become x = -165, 0 and 165 below.
    const float column = static_cast<float>(i % kColumns) - 0.5f * static_cast<float>(kColumns - 1);
    const size_t line = i / kColumns;  // whole rows above this tile
    const float row = static_cast<float>(line);
    auto* tile = CreateUiObject(e.label.c_str(), content->transform());
    tile->GetComponent<RectTransform>()->Place(
        {0.5f, 1}, {kTile, kTile},
        {column * (kTile + kGap), -kGap / 2 - kTile / 2 - row * (kTile + kGap)});
    AddPanelImage(tile, 14, menu->_unselectedColour);
    auto* icon = CreateUiObject("icon", tile->transform());
    icon->GetComponent<RectTransform>()->Place({0.5f, 1}, {96, 96}, {0, -10});
    // The icon must not catch the press, which is meant for the tile's own image; AddLabel does
    // the same for the label.
    AddImage(icon, MenuIcon(e.icon), Color::White())->SetRaycastTarget(false);
    AddLabel(tile->transform(), e.label, 24, {0.5f, 0}, {kTile, 36}, {0, 8})
        ->SetColor(Color(0.1f, 0.1f, 0.12f, 1));
    auto* drop = tile->AddComponent<UIDragAndDropWorld>();
    drop->_inputProcess = input;
    drop->_menu = menu;
    drop->_menuPanel = page;
    drop->_prefab = e.prop;
  }
  return page;
}

}  // namespace rubble
