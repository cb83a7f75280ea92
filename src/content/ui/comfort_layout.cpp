/*
 * Builds the widgets for time control, pausing and settings under one canvas root and wires their
 * callbacks. BuildComforts makes the time bar first, then the PauseMenu component, then the two
 * pages whose buttons call into that component, and last it ties the pause button's long press and
 * the menu keys to the menu. Both pages get their frame from PageAboveTheBar and start hidden.
 * TimeButtons and SettingsPage receive pointers to the widgets made here, so a widget that is
 * added or removed must be matched in those fields.
 */
#include "content/ui/comfort_layout.h"

#include <string>
#include <vector>

#include "city/debris_collisions.h"
#include "content/ui/ui_kit.h"
#include "content/ui/weapon_icons.h"
#include "game/time_controls.h"
#include "platform/ui.h"
#include "ui/confirm_dialog.h"
#include "ui/fit_to_parent_height.h"
#include "ui/menu.h"
#include "ui/menu_helpers.h"
#include "ui/pause_menu.h"
#include "ui/player_keys.h"
#include "ui/settings_page.h"
#include "ui/time_buttons.h"

namespace rubble {
namespace {

constexpr float kButtonSize = 104;

// Returns the pause button's HoldButton because the pause menu does not exist yet; BuildComforts
// sets onLongPress once it does.
HoldButton* BuildTimeButtons(Transform* root, TimeControls* time) {
  // The callbacks capture this Ref and test it before each use, so a press without a clock does
  // nothing.
  Ref<TimeControls> clock = time;
  auto* bar = CreateUiObject("TimeButtons", root);
  bar->GetComponent<RectTransform>()->Place({0, 1}, {360, 120}, {36, -130});
  auto* buttons = bar->AddComponent<TimeButtons>();
  buttons->_pauseSprite = MenuIcon("pause");
  buttons->_playSprite = MenuIcon("play");

  Image* pauseIcon = nullptr;
  Button* pause = IconButton(
      "Pause", bar->transform(), {0, 0.5f}, {kButtonSize / 2, 0}, kButtonSize, MenuIcon("pause"),
      [] {}, &pauseIcon);
  buttons->_pauseIcon = pauseIcon;
  // A tap pauses and resumes; a long press opens the pause menu (added below).
  pause->onClick.RemoveAllListeners();
  auto* hold = pause->sceneObject()->AddComponent<HoldButton>();
  hold->onTap = [clock] {
    if (clock) clock->TogglePause();
  };

  // The three buttons sit at 52, 168 and 284: each step is one button of 104 plus a gap of 12.
  Button* speed = IconButton("Speed", bar->transform(), {0, 0.5f}, {kButtonSize * 1.5f + 12, 0},
                             kButtonSize, MenuIcon("slow"), [clock] {
                               if (clock) clock->CycleSpeed();
                             });
  // A badge on the speed button says the speed while it is not normal.
  auto* badge = CreateUiObject("SpeedBadge", speed->transform());
  badge->GetComponent<RectTransform>()->Place({1, 1}, {58, 40}, {-8, -8});
  // The badge overlaps the button, so it must not catch the taps meant for it.
  AddPanelImage(badge, 12, kAccent)->SetRaycastTarget(false);
  buttons->_speedLabel = AddLabel(badge->transform(), "", 26, {0.5f, 0.5f}, {58, 40}, {});
  buttons->_speedLabel->SetColor(Color(0.1f, 0.1f, 0.12f, 1));
  buttons->_speedBadge = badge;

  Button* step = IconButton("Step", bar->transform(), {0, 0.5f}, {kButtonSize * 2.5f + 24, 0},
                            kButtonSize, MenuIcon("step"), [clock] {
                              if (clock) clock->StepOnce();
                            });
  buttons->_stepButton = step->sceneObject();
  step->sceneObject()->SetActive(false);

  // The marker sits beside the time buttons (the step button's place
  // included), clear of the title and of the top bar on any screen.
  auto* marker = CreateUiObject("SpeedMarker", bar->transform());
  // Here 3 * 104 + 36 = 348 spans three buttons with their gaps, and 180 is half the marker's own
  // width.
  marker->GetComponent<RectTransform>()->Place({0, 0.5f}, {360, 64},
                                               {kButtonSize * 3 + 36 + 180, 0});
  AddPanelImage(marker, 20, kPanel)->SetRaycastTarget(false);
  buttons->_marker = AddLabel(marker->transform(), "", 34, {0.5f, 0.5f}, {340, 60}, {});
  marker->SetActive(false);
  return hold;
}

// Makes one labelled button and returns its background image, not the button. BuildSettingsPage
// keeps that image in row.choices for the named options and drops it for plus and minus.
Image* Choice(Transform* parent, const std::string& label, Vector2 anchor, Vector2 pos, float width,
              std::function<void()> onClick) {
  auto* o = CreateUiObject(label.c_str(), parent);
  o->GetComponent<RectTransform>()->Place(anchor, {width, 96}, pos);
  auto* bg = AddPanelImage(o, 16, Color::White());
  auto* b = o->AddComponent<Button>();
  b->SetTargetGraphic(bg);
  b->onClick.AddListener(std::move(onClick));
  // Narrow choices take a smaller size, so their longest word still fits.
  Text* t =
      AddLabel(o->transform(), label, width < 200 ? 27 : 32, {0.5f, 0.5f}, {width - 12, 90}, {});
  t->SetColor(Color(0.1f, 0.1f, 0.12f, 1));
  return bg;
}

// The pages stand on the weapon bar and shrink to stay below the top bar.
constexpr float kAboveWeaponBar = 214;
constexpr float kBelowTopBar = 150;

// Makes an inactive panel anchored and pivoted at the bottom centre, so its height extends upwards
// from the weapon bar. FitToParentHeight gets the same bottom margin as the position; change both
// together through the constant.
SceneObject* PageAboveTheBar(Transform* root, const char* name, Vector2 size) {
  auto* page = CreateUiObject(name, root);
  auto* rect = page->GetComponent<RectTransform>();
  rect->Place({0.5f, 0}, size, {});
  rect->SetPivot({0.5f, 0});
  rect->SetAnchoredPosition({0, kAboveWeaponBar});
  AddPanelImage(page, 28, Color(kPanel.r, kPanel.g, kPanel.b, 0.96f));
  page->AddComponent<Button>();  // a tap on the page reaches nothing behind it
  auto* fit = page->AddComponent<FitToParentHeight>();
  fit->_bottomMargin = kAboveWeaponBar;
  fit->_topMargin = kBelowTopBar;
  page->SetActive(false);
  return page;
}

// The button callbacks hold plain pointers to the pause menu and the settings component, so both
// must outlive the page's buttons.
SceneObject* BuildSettingsPage(Transform* root, PauseMenu* pause) {
  struct ChoiceRow {
    PlayerSetting setting;
    std::vector<const char*> names;  // none: a value stepped between minus and plus
  };
  // Taken from Modes() so that a new mode gets its button here; their order matters, since a
  // button's value follows from its index.
  std::vector<const char*> policies;
  for (DebrisCollisions::Mode mode : DebrisCollisions::Modes())
    policies.push_back(DebrisCollisions::Label(mode));
  // Two columns of settings; the volume is stepped, the rest are choices.
  const std::vector<ChoiceRow> rows = {
      {PlayerSetting::Volume, {}},
      {PlayerSetting::Muted, {"On", "Off"}},
      {PlayerSetting::CameraShake, {"Off", "Gentle", "Full"}},
      {PlayerSetting::ReduceFlashes, {"Off", "On"}},
      {PlayerSetting::Quality, {"Low", "Medium", "High"}},
      {PlayerSetting::InvertDrag, {"Normal", "Inverted"}},
      {PlayerSetting::DebrisCollisions, policies},
      {PlayerSetting::DebrisLifetime, {"Kept", "2 min", "30 s"}},
  };
  // Rounds up, so an odd count puts the extra row in the first column. Eight rows give 4 per
  // column and a page of 1560 by 930.
  const int perColumn = static_cast<int>((rows.size() + 1) / 2);
  const float cellHeight = 190, columnWidth = 740, header = 130;
  const Vector2 size{2 * columnWidth + 80,
                     header + cellHeight * static_cast<float>(perColumn) + 40};
  SceneObject* page = PageAboveTheBar(root, "SettingsPage", size);
  AddLabel(page->transform(), "Settings", 44, {0.5f, 1}, {600, 80}, {0, -60});
  IconButton("Close", page->transform(), {1, 1}, {-70, -64}, 96, MenuIcon("quit"),
             [pause] { pause->CloseSettings(); });
  auto* settings = page->AddComponent<SettingsPage>();

  for (size_t i = 0; i < rows.size(); ++i) {
    const ChoiceRow& r = rows[i];
    const int column = static_cast<int>(i) / perColumn, line = static_cast<int>(i) % perColumn;
    const float left = 40 + columnWidth * static_cast<float>(column);
    const float top = -header - cellHeight * static_cast<float>(line);
    // Anchored at the page's top-left corner, a position is a box's top-left.
    AddLabel(page->transform(), PlayerSettings::Info(r.setting).label, 32, {0, 1}, {600, 44},
             {left, top - 20}, TextAnchor::MiddleLeft);
    const float y = top - 74;  // the choices, just under their caption
    SettingsPage::Row row{r.setting, {}, {}};
    if (r.names.empty()) {
      // Copied because r refers into the local rows, which are gone by the time a button is
      // pressed.
      const PlayerSetting s = r.setting;
      Choice(page->transform(), "\u2212", {0, 1}, {left, y}, 120,
             [settings, s] { settings->StepBy(s, -1); });
      // Starts empty; row.value hands the label to SettingsPage. It sits between the two buttons
      // with a gap of 10 on either side.
      row.value = AddLabel(page->transform(), "", 34, {0, 1}, {200, 96}, {left + 130, y});
      Choice(page->transform(), "+", {0, 1}, {left + 340, y}, 120,
             [settings, s] { settings->StepBy(s, 1); });
    } else {
      // Keeps a row within the 740 column: four names take 4 * 172 + 3 * 16 = 736, three take 692
      // and two 616. Five would need 924 and run into the next column. At 172 Choice also picks
      // its smaller text.
      const float width = r.names.size() > 3 ? 172 : r.names.size() > 2 ? 220 : 300;
      for (size_t k = 0; k < r.names.size(); ++k) {
        // The first name stands for the setting's minimum and each later one for the next integer,
        // so reordering the names changes what the buttons set.
        const int value = PlayerSettings::Info(r.setting).min + static_cast<int>(k);
        const PlayerSetting s = r.setting;
        const float x = left + (width + 16) * static_cast<float>(k);
        row.choices.push_back(Choice(page->transform(), r.names[k], {0, 1}, {x, y}, width,
                                     [settings, s, value] { settings->Choose(s, value); }));
      }
    }
    settings->_rows.push_back(row);
  }
  return page;
}

SceneObject* BuildPausePage(Transform* root, PauseMenu* pause) {
  const std::vector<std::pair<const char*, std::function<void()>>> items = {
      {"Resume", [pause] { pause->Resume(); }},
      {"Rebuild city", [pause] { pause->Rebuild(); }},
      {"Settings", [pause] { pause->OpenSettings(); }},
      {"Photo mode", [pause] { pause->PhotoMode(); }},
      {"Quit", [pause] { pause->Quit(); }},
  };
  // The height follows the item count, 760 for five. Buttons of 100 at a pitch of 120 leave gaps
  // of 20, the last one at -620.
  SceneObject* page =
      PageAboveTheBar(root, "PausePage", {620, 160 + 120 * static_cast<float>(items.size())});
  AddLabel(page->transform(), "Paused", 44, {0.5f, 1}, {500, 80}, {0, -60});
  for (size_t i = 0; i < items.size(); ++i)
    TextButton(page->transform(), items[i].first, {0, -140 - 120 * static_cast<float>(i)},
               {480, 100}, items[i].second);
  return page;
}

}  // namespace

PauseMenu* BuildComforts(const ComfortLayoutInput& in) {
  HoldButton* hold = BuildTimeButtons(in.root, in.time);
  auto* holder = CreateUiObject("PauseMenu", in.root);
  // The component has to exist before the pages are built, because their callbacks capture its
  // pointer.
  auto* pause = holder->AddComponent<PauseMenu>();
  pause->_menu = in.menu;
  pause->_confirm = in.confirm;
  pause->_keys = in.keys;
  pause->_page = BuildPausePage(in.root, pause);
  pause->_settingsPage = BuildSettingsPage(in.root, pause);
  // The long press belongs to the time bar, a separate object from the menu, so it goes through a
  // Ref that is tested first.
  Ref<PauseMenu> menu = pause;
  hold->onLongPress = [menu] {
    if (menu) menu->Open();
  };
  // The menu keys are optional; the root is not, since everything is created under it.
  if (in.menuKeys) {
    in.menuKeys->_pauseMenu = pause;
    in.menuKeys->_confirm = in.confirm;
  }
  return pause;
}

}  // namespace rubble
