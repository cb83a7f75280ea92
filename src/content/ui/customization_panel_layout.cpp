/*
 * Turns rows of the panel table into hidden cards under the menu and opens or closes them. For a
 * weapon with a row, a card is built from the top down, and its UICustomizationPanel component is
 * the shared state: the buttons call back into it, and the value labels, swatches and picker are
 * stored in it. The card's height follows from the number of lines, and children are placed by
 * fixed offsets from its edges. Rows are kept by pointer and reference, so they must outlive the
 * pages, as the static table does.
 */
#include "content/ui/customization_panel_layout.h"

#include "content/ui/customization_panel_table.h"
#include "content/ui/weapon_icons.h"
#include "platform/animation.h"
#include "platform/ui.h"
#include "ui/fit_to_parent_height.h"
#include "ui/menu.h"
#include "ui/ui_customization_base.h"
#include "ui/ui_weapon.h"
#include "weapons/framework/fire_weapon_base.h"

namespace rubble {
namespace {

const Color kCard{0.08f, 0.09f, 0.12f, 0.86f};
const Color kPickerPage{0.1f, 0.11f, 0.14f, 1};
const Color kStepButton{0.96f, 0.62f, 0.22f, 1};
const Color kValueBox{0.02f, 0.02f, 0.04f, 0.55f};
const Color kPlainButton{0.2f, 0.22f, 0.28f, 0.95f};
const Color kTile{0.85f, 0.86f, 0.9f, 1};
const Color kInk{0.1f, 0.1f, 0.12f, 1};
const Color kLight{0.96f, 0.96f, 0.94f, 1};

constexpr float kWidth = 820;
constexpr float kHeader = 110;
constexpr float kLine = 124;
constexpr float kFooter = 130;
constexpr float kButton = 104;
// The weapon bar is 190 units tall, so 214 leaves a gap of 24 above it; change the two together.
constexpr float kAboveWeaponBar = 214;
constexpr float kBelowTopBar = 150;

RectTransform* Rect(SceneObject* o) {
  return o->GetComponent<RectTransform>();
}

// Anchored at `anchor` of the parent, with the point `pivot` of the object at `pos`.
void PlaceAt(SceneObject* o, Vector2 anchor, Vector2 pivot, Vector2 size, Vector2 pos) {
  // Place takes a zero offset here because the position is measured to the pivot; the real offset
  // follows once the pivot is set.
  Rect(o)->Place(anchor, size, {});
  Rect(o)->SetPivot(pivot);
  Rect(o)->SetAnchoredPosition(pos);
}

Image* Box(SceneObject* o, float radius, const Color& c) {
  auto* img = o->AddComponent<Image>();
  img->SetSprite(SpriteFactory::RoundedRect(radius));
  img->SetType(Image::Type::Sliced);
  img->SetColor(c);
  return img;
}

// Starts centred in its parent; callers that want it elsewhere pass the result to PlaceAt with the
// same box size.
Text* Label(Transform* parent, const char* name, const std::string& text, int size, Vector2 box,
            TextAnchor align, const Color& colour) {
  auto* o = CreateUiObject(name, parent);
  Rect(o)->Place({0.5f, 0.5f}, box, {});
  auto* t = o->AddComponent<Text>();
  t->SetText(text);
  t->SetFontSize(size);
  t->SetAlignment(align);
  t->SetColor(colour);
  // Text lets taps through, so a caption lying on a button does not swallow the button's click.
  t->SetRaycastTarget(false);
  return t;
}

Button* PlainButton(const std::string& name, Transform* parent, const Color& colour,
                    std::function<void()> onClick) {
  auto* o = CreateUiObject(name, parent);
  auto* b = o->AddComponent<Button>();
  // The box is both the button's background and the graphic that takes its taps, so it stays a
  // raycast target, unlike the decorative boxes below.
  b->SetTargetGraphic(Box(o, 22, colour));
  b->onClick.AddListener(std::move(onClick));
  return b;
}

// One value's line, centred at `y` below the card's top: caption, minus,
// the value, plus.
void ValueLine(UICustomizationPanel* panel, size_t index, float y) {
  // Needs panel->_row to be set already; Page does that before it adds the first line.
  const CustomizationValueRow& value = panel->_row->values[index];
  Transform* page = panel->transform();
  Text* caption =
      Label(page, "caption", value.caption, 36, {330, kLine}, TextAnchor::MiddleLeft, kLight);
  PlaceAt(caption->sceneObject(), {0, 1}, {0, 0.5f}, {330, kLine}, {40, y});
  // Worked out from the right edge: plus is centred at 820 - 40 - 52 = 728, the value at 728 - 52
  // - 16 - 90 = 570 and minus at 570 - 90 - 16 - 52 = 412. The 90 is half of the value box's width
  // of 180 and 16 is the gap, so a new box width has to change here as well.
  const float plusX = kWidth - 40 - kButton / 2;
  const float valueX = plusX - kButton / 2 - 16 - 90;
  const float minusX = valueX - 90 - 16 - kButton / 2;
  for (int sign : {-1, 1}) {
    float step = value.step * static_cast<float>(sign);
    Button* b = PlainButton(std::string(value.operation) + (sign < 0 ? "-" : "+"), page,
                            kStepButton, [panel, index, step] { panel->Step(index, step); });
    b->sceneObject()->SetTag(std::string(kWeaponCustomizationButtonTag));
    PlaceAt(b->sceneObject(), {0, 1}, {0.5f, 0.5f}, {kButton, kButton},
            {sign < 0 ? minusX : plusX, y});
    Label(b->transform(), "sign", sign < 0 ? "\xE2\x88\x92" : "+", 64, {kButton, kButton},
          TextAnchor::MiddleCenter, kInk);
  }
  auto* box = CreateUiObject("value", page);
  PlaceAt(box, {0, 1}, {0.5f, 0.5f}, {180, 96}, {valueX, y});
  Box(box, 18, kValueBox)->SetRaycastTarget(false);
  // Appended in call order, and Page walks the values in order, so _labels[i] belongs to
  // values[i]. The text starts empty.
  panel->_labels.push_back(
      Label(box->transform(), value.label, "", 46, {180, 96}, TextAnchor::MiddleCenter, kLight));
}

// The colour buttons in one line (a swatch and a caption each), and the
// picker's page over the card's body with the picker, what it colours and a
// done button.
void ColourLine(UICustomizationPanel* panel, float y) {
  const auto& colours = panel->_row->colours;
  Transform* page = panel->transform();
  auto* pickerPage = CreateUiObject("ColourPickerPage", page);
  // Stops kHeader short of the card's top, so the title and the close button stay visible and
  // usable while colours are picked.
  Rect(pickerPage)->Stretch({0, 0}, {0, -kHeader});
  Box(pickerPage, 28, kPickerPage);  // hides the lines below the heading
  ColorPicker* picker = ColorPicker::Create(pickerPage->transform(), {400, 520});
  PlaceAt(picker->sceneObject(), {0, 0.5f}, {0, 0.5f}, {400, 520}, {40, 0});
  Text* what = Label(pickerPage->transform(), "colour", "", 40, {300, 100},
                     TextAnchor::MiddleCenter, kLight);
  // The right column is 300 wide and centred 190 from the right edge, so it spans x 480 to 780;
  // the picker ends at 440, which leaves 40 between them.
  PlaceAt(what->sceneObject(), {1, 0.5f}, {0.5f, 0.5f}, {300, 100}, {-40 - 150, 80});
  Button* done = PlainButton("Done", pickerPage->transform(), kPlainButton,
                             [panel] { panel->HideColourPicker(); });
  PlaceAt(done->sceneObject(), {1, 0.5f}, {0.5f, 0.5f}, {300, kButton}, {-40 - 150, -60});
  Label(done->transform(), "label", "Done", 34, {300, kButton}, TextAnchor::MiddleCenter, kLight);
  panel->_colourPicker = pickerPage;
  panel->_picker = picker;

  const float gap = 20;
  // The buttons share the card's width less two margins of 40: three colours give (820 - 80 - 40)
  // / 3 = 233.3 each, one gives 740. The list must not be empty, or size() - 1 wraps around and
  // the division is by zero; Page checks this first.
  const float width = (kWidth - 80 - gap * static_cast<float>(colours.size() - 1)) /
                      static_cast<float>(colours.size());
  for (size_t i = 0; i < colours.size(); ++i) {
    const CustomizationColourRow& colour = colours[i];
    // `colour` is captured by reference, which holds because the row lives in the static table.
    // `i` is the index of both the colour and its swatch.
    Button* b = PlainButton(colour.operation, page, kPlainButton, [panel, i, what, &colour] {
      what->SetText(colour.caption);
      panel->ShowColourPicker(i);
    });
    PlaceAt(b->sceneObject(), {0, 1}, {0, 0.5f}, {width, kButton},
            {40 + (width + gap) * static_cast<float>(i), y});
    auto* swatch = CreateUiObject(colour.swatch, b->transform());
    PlaceAt(swatch, {0, 0.5f}, {0, 0.5f}, {64, 64}, {20, 0});
    auto* swatchImage = swatch->AddComponent<Image>();
    swatchImage->SetSprite(SpriteFactory::Circle(64));
    swatchImage->SetRaycastTarget(false);
    panel->_swatches.push_back(swatchImage);
    Text* caption = Label(b->transform(), "caption", colour.caption, 32, {width - 100, kButton},
                          TextAnchor::MiddleLeft, kLight);
    // The caption starts at 96: 20 of margin, the 64 wide swatch and a gap of 12.
    PlaceAt(caption->sceneObject(), {0, 0.5f}, {0, 0.5f}, {width - 100, kButton}, {96, 0});
  }
  // The picker page had to be created before the buttons, whose callbacks capture `what`, so it is
  // moved to the end only now.
  pickerPage->transform()->SetSiblingIndex(page->childCount() - 1);  // drawn and hit over the lines
}

SceneObject* Page(Menu* menu, CustomizationPanel* panels, const CustomizationPanelRow& row,
                  const std::string& weaponName) {
  // Colours take a single line however many there are. The particle beam has three values and a
  // colour: 110 + 124 * 4 + 130 = 736 units.
  float lines = static_cast<float>(row.values.size() + (row.colours.empty() ? 0 : 1));
  float height = kHeader + kLine * lines + kFooter;
  auto* page = CreateUiObject(row.panel, menu->transform());
  PlaceAt(page, {0.5f, 0}, {0.5f, 0}, {kWidth, height}, {0, kAboveWeaponBar});
  Box(page, 28, kCard);  // a raycast target: taps on the card never reach the city
  // Short landscape screens shrink the card to stay below the top bar.
  auto* fit = page->AddComponent<FitToParentHeight>();
  fit->_bottomMargin = kAboveWeaponBar;
  fit->_topMargin = kBelowTopBar;

  // The weapon's icon on the light tile it has in the strip.
  auto* tile = CreateUiObject("tile", page->transform());
  PlaceAt(tile, {0, 1}, {0, 0.5f}, {90, 90}, {40, -kHeader / 2});
  Box(tile, 16, kTile)->SetRaycastTarget(false);
  auto* icon = CreateUiObject("icon", tile->transform());
  Rect(icon)->Stretch({8, 8}, {-8, -8});
  auto* iconImage = icon->AddComponent<Image>();
  iconImage->SetSprite(WeaponIcon(weaponName));
  iconImage->SetPreserveAspect(true);
  iconImage->SetRaycastTarget(false);
  Text* title = Label(page->transform(), "title", row.title, 46, {500, kHeader},
                      TextAnchor::MiddleLeft, kLight);
  PlaceAt(title->sceneObject(), {0, 1}, {0, 0.5f}, {500, kHeader}, {146, -kHeader / 2});
  Button* close =
      PlainButton("Close", page->transform(), kPlainButton, [panels] { panels->HidePanels(); });
  PlaceAt(close->sceneObject(), {1, 1}, {0.5f, 0.5f}, {kButton, kButton},
          {-40 - kButton / 2, -kHeader / 2});
  auto* cross = CreateUiObject("icon", close->transform());
  Rect(cross)->Stretch({24, 24}, {-24, -24});
  auto* crossImage = cross->AddComponent<Image>();
  crossImage->SetSprite(MenuIcon("quit"));
  crossImage->SetRaycastTarget(false);

  // Added before the lines, because their callbacks capture the component and the builders read
  // the row through it.
  auto* panel = page->AddComponent<UICustomizationPanel>();
  panel->_row = &row;
  // `y` is the middle of a line, hence the half: the first is at -110 - 62 = -172, the second at
  // -296. The colour line takes the next slot after the last value.
  for (size_t i = 0; i < row.values.size(); ++i)
    ValueLine(panel, i, -kHeader - kLine * (static_cast<float>(i) + 0.5f));
  Button* reset = PlainButton("Reset", page->transform(), kPlainButton,
                              [panel] { panel->ResetCustomizationValues(); });
  PlaceAt(reset->sceneObject(), {0.5f, 0}, {0.5f, 0.5f}, {380, kButton}, {0, kFooter / 2});
  Label(reset->transform(), "label", "Reset to defaults", 34, {380, kButton},
        TextAnchor::MiddleCenter, kLight);
  if (!row.colours.empty())
    ColourLine(panel, -kHeader - kLine * (static_cast<float>(row.values.size()) + 0.5f));
  page->SetActive(false);
  return page;
}

}  // namespace

CustomizationPages BuildCustomizationPages(Menu* menu,
                                           const std::vector<FireWeaponBase*>& weapons) {
  CustomizationPages out;
  out.panels = menu->sceneObject()->AddComponent<CustomizationPanel>();
  // Sits on the menu's object rather than on the pages, which start inactive; it is given only the
  // panels that have colours.
  auto* colours = menu->sceneObject()->AddComponent<LoadStoredColours>();
  for (FireWeaponBase* w : weapons) {
    const std::string& name = w->sceneObject()->name();
    const CustomizationPanelRow* row = FindCustomizationPanelRow(name);
    SceneObject* page = row ? Page(menu, out.panels, *row, name) : nullptr;
    if (page) out.panels->_panels.push_back(page);
    if (page && !row->colours.empty())
      colours->_panels.push_back(page->GetComponent<UICustomizationPanel>());
    // A null is pushed too, so that pages[i] keeps matching weapons[i]. The list inside `panels`
    // skips nulls and is therefore not parallel.
    out.pages.push_back(page);
  }
  return out;
}

void ToggleCustomizationPage(Menu* menu, CustomizationPanel* panels, SceneObject* page) {
  // Read before HidePanels, which closes this page along with the others; read afterwards, an open
  // page would look closed and be opened again. `page` must not be null.
  bool open = page->activeSelf();
  panels->HidePanels();
  if (open) return;
  if (Animator* windows = menu->sceneObject()->GetComponent<Animator>())
    windows->SetInteger("WindowShow", 0);
  menu->ActivateMenu(page);
}

}  // namespace rubble
