/*
 * Builds the whole in-game menu in code and returns the handles its caller needs. BuildMenu
 * creates the canvas first, then the Menu component, and hangs the weapon strip, aiming arrow, top
 * bar, pages, links, C4 button and title on them, filling Menu's fields as it goes. Clicks run
 * through small callbacks into Menu, Game or a helper component. Windows are chosen by number
 * through the animator's "WindowShow" value, so the button numbers and the list of windows must
 * agree. Several lists in Menu are parallel and rely on the order in which things are created
 * here.
 */
#include "content/ui/menu_layout.h"

#include "content/ui/customization_panel_layout.h"
#include "content/ui/ui_kit.h"
#include "content/ui/weapon_icons.h"
#include "game/game.h"
#include "input/input_process.h"
#include "platform/animation.h"
#include "platform/preferences.h"
#include "platform/ui.h"
#include "presentation/graphics.h"
#include "presentation/sky_changer.h"
#include "ui/car_blast_toggle.h"
#include "ui/confirm_dialog.h"
#include "ui/menu.h"
#include "ui/menu_helpers.h"
#include "ui/outside_links.h"
#include "ui/score.h"
#include "ui/ui_weapon.h"
#include "weapons/framework/fire_weapon_base.h"

namespace rubble {
namespace {

struct WeatherLabels {
  const char* names[3];
};
// City values come in threes, so dividing gives the city: 7 / 3 = 2 is the winter city. City 0 and
// values outside the known range get the default names. The cases follow the order of cityNames in
// BuildMenu.
WeatherLabels LabelsForCity(int cityValue) {
  switch (cityValue / 3) {
    case 1:
      return {{"Morning", "Rain", "Storm"}};
    case 2:
      return {{"Winter sun", "Snowfall", "Winter night"}};
    case 3:
      return {{"Noon", "Haze", "Night"}};
    case 4:
      return {{"Moon", "Earthrise", "Eclipse"}};
    default:
      return {{"Day", "Dusk", "Night"}};
  }
}

}  // namespace

MenuLayout BuildMenu(const MenuLayoutInput& in) {
  MenuLayout out;
  Canvas* canvas = CreateCanvas("Canvas", 10);
  canvas->SetReferenceResolution({1920, 1080});
  canvas->SetMatchWidthOrHeight(0.5f);
  out.canvas = canvas;
  Transform* root = canvas->transform();

  // The menu object: its direct children are the pages.
  auto* menuObject = CreateUiObject("Menu", root);
  menuObject->GetComponent<RectTransform>()->Stretch();
  auto controller = std::make_shared<AnimatorController>("Menu windows");
  // The controller has one state without a clip; its use here is to hold this integer, which
  // WindowsFromAnimator follows. 0 means no window is open.
  controller->AddInteger("WindowShow", 0);
  controller->AddState("Idle", nullptr);
  controller->SetDefaultState("Idle");
  menuObject->AddComponent<Animator>(controller);
  Menu* menu = menuObject->AddComponent<Menu>();
  out.menu = menu;
  menu->_inputProcess = in.input;
  // Set before the weapon cells, arrow and pages are built, since the code below reads the menu's
  // colours back when it tints them.
  menu->_unselectedColour = Color(0.85f, 0.86f, 0.9f, 1);
  menu->_selectedColour = kAccent;
  menu->_backgroundImage = in.backgroundMaterial;
  menu->_backgrounds = in.backgrounds;

  // Weapon strip: a bar along the bottom; the strip inside slides sideways.
  auto* bar = CreateUiObject("WeaponBar", root);
  auto* barRect = bar->GetComponent<RectTransform>();
  // Anchored to both bottom corners, so the bar is as wide as the canvas; the 0 in the size delta
  // adds no width and 190 is the height.
  barRect->SetAnchors({0, 0}, {1, 0});
  barRect->SetPivot({0.5f, 0});
  barRect->SetSizeDelta({0, 190});
  barRect->SetAnchoredPosition({0, 0});
  AddPanelImage(bar, 1, kBar);
  auto* strip = CreateUiObject("Weapons", bar->transform());
  auto* stripRect = strip->GetComponent<RectTransform>();
  stripRect->Stretch();
  menu->_weaponsTransform = stripRect;
  auto* swipe = bar->AddComponent<PointerRelay>();
  swipe->onDown = [menu] { menu->SwipeWeapons(); };
  swipe->onUp = [menu] { menu->EndSwipe(); };
  // Built before the cells, whose callbacks capture `panels` and their own page. pages[i] belongs
  // to weapons[i] and is null for a weapon without a panel.
  CustomizationPages customization = BuildCustomizationPages(menu, in.weapons);
  CustomizationPanel* panels = customization.panels;
  for (size_t i = 0; i < in.weapons.size(); ++i) {
    FireWeaponBase* w = in.weapons[i];
    SceneObject* page = customization.pages[i];
    const std::string& name = w->sceneObject()->name();
    int index = static_cast<int>(i);
    auto* cell = CreateUiObject(name.c_str(), strip->transform());
    // Cells are 150 wide and 170 apart, which leaves 20 between neighbours: they are placed at
    // 100, 270, 440 and so on.
    cell->GetComponent<RectTransform>()->Place({0, 0.5f}, {150, 170},
                                               {100 + 170.0f * static_cast<float>(i), 0});
    auto* bg = AddPanelImage(cell, 12, menu->_unselectedColour);
    auto* button = cell->AddComponent<Button>();
    button->SetTargetGraphic(bg);
    // Tapping the weapon whose panel is open leaves that panel open. `index` is copied, so the
    // callback keeps this cell's number after the loop has moved on.
    button->onClick.AddListener([menu, index, panels, page] {
      if (!page || !page->activeSelf()) panels->HidePanels();  // another weapon's panel closes
      menu->OnWeaponSelected(index);
    });
    // A swipe may start on a cell instead of the bare bar, so the cell passes on the same press
    // and release as the bar does.
    auto* relay = cell->AddComponent<PointerRelay>();
    relay->onDown = [menu] { menu->SwipeWeapons(); };
    relay->onUp = [menu] { menu->EndSwipe(); };
    auto* iconObj = CreateUiObject("icon", cell->transform());
    iconObj->GetComponent<RectTransform>()->Place({0.5f, 1}, {100, 100}, {0, -12});
    AddImage(iconObj, WeaponIcon(name), Color::White())->SetRaycastTarget(false);
    // Long names take a smaller size so they fit the cell.
    const std::string label = WeaponLabel(name);
    // A label of nine characters keeps size 26 and one of ten drops to 21. size() counts bytes, so
    // accented letters would count more than once.
    int labelSize = label.size() > 9 ? 21 : 26;
    AddLabel(cell->transform(), label, labelSize, {0.5f, 0}, {150, 40}, {0, 12})
        ->SetColor(Color(0.1f, 0.1f, 0.12f, 1));
    // Created after the icon and label, so it darkens both. Its fill starts at 0, showing nothing,
    // and it lets taps through to the button underneath.
    auto* cool = CreateUiObject("cooldown", cell->transform());
    cool->GetComponent<RectTransform>()->Stretch({6, 6}, {-6, -6});
    auto* overlay = AddPanelImage(cool, 10, Color(0.05f, 0.05f, 0.08f, 0.62f));
    overlay->SetType(Image::Type::Filled);
    overlay->SetFillMethod(Image::FillMethod::Radial360);
    overlay->SetFillOrigin(Image::Origin360Top);
    overlay->SetFillAmount(0);
    overlay->SetRaycastTarget(false);
    auto* ui = cell->AddComponent<UIWeapon>();
    if (page) {  // only weapons with a panel show the customise icon
      auto* icon = CreateUiObject("customise", cell->transform());
      icon->GetComponent<RectTransform>()->Place({1, 1}, {52, 52}, {-8, -8});
      AddImage(icon, MenuIcon("customise"), Color::White())->SetRaycastTarget(false);
      // The icon starts hidden and is handed to UIWeapon, along with the callback that toggles the
      // page. Without a page both are left unset.
      icon->SetActive(false);
      ui->_customizationIcon = icon;
      ui->_onActivateCustomizationMenu.push_back(
          [menu, panels, page] { ToggleCustomizationPage(menu, panels, page); });
    }
    // These three lists get one entry per weapon in the same pass, so the index given to
    // OnWeaponSelected fits them all. Skipping a weapon in one of them would shift the rest.
    menu->_weaponIndex.push_back(w);
    menu->_buttonIndex.push_back(bg);
    menu->_cooldownIndex.push_back(overlay);
  }

  // Aiming arrow: tail, shaft, head; hidden by tint.
  const std::shared_ptr<Sprite> arrowSprites[3] = {SpriteFactory::ArrowTail(64),
                                                   SpriteFactory::ArrowShaft(256, 28),
                                                   SpriteFactory::ArrowHead(72)};
  const Vector2 arrowSizes[3] = {{44, 44}, {220, 26}, {70, 70}};
  menu->_arrowsVisible = Color(1, 0.85f, 0.3f, 0.9f);
  // Alpha 0 hides the arrow while its objects stay active; the images are stored in the order
  // tail, shaft, head.
  menu->_arrowsHide = Color(1, 1, 1, 0);
  for (int i = 0; i < 3; ++i) {
    auto* a = CreateUiObject("arrow", root);
    auto* rect = a->GetComponent<RectTransform>();
    rect->Place({0, 0}, arrowSizes[i], {});
    rect->SetPivot({0.5f, 0.5f});  // centred on the points the menu gives
    Image* img = AddImage(a, arrowSprites[i], menu->_arrowsHide);
    img->SetRaycastTarget(false);
    menu->_arrows.push_back(img);
  }

  // Top bar.
  auto* top = CreateUiObject("TopBar", root);
  top->GetComponent<RectTransform>()->Place({1, 1}, {835, 120}, {-20, -16});
  // Centre of the first of seven buttons, 115 apart, so the last is at -347.5 + 6 * 115 = 342.5.
  // With buttons 104 wide they fit the bar's half width of 417.5; an eighth needs a wider bar and
  // a new start.
  float x = -347.5f;
  // Returns the current slot and then moves on, so the order of the calls below is the order of
  // the buttons from left to right.
  auto next = [&x] {
    float v = x;
    x += 115;
    return Vector2{v, 0};
  };
  // The number given to OnButtonSelectWindow is the page's place in windows->_windows further
  // down, counted from 1.
  IconButton("Weather", top->transform(), {0.5f, 0.5f}, next(), 104, MenuIcon("weather"),
             [menu] { menu->OnButtonSelectWindow(1); });
  IconButton("Background", top->transform(), {0.5f, 0.5f}, next(), 104, MenuIcon("background"),
             [menu] { menu->OnButtonSelectWindow(2); });
  IconButton("City", top->transform(), {0.5f, 0.5f}, next(), 104, MenuIcon("city"),
             [menu] { menu->OnButtonSelectWindow(3); });
  IconButton("Props", top->transform(), {0.5f, 0.5f}, next(), 104, MenuIcon("props"),
             [menu] { menu->OnButtonSelectWindow(4); });
  // IconButton hands back its icon image through the last argument; Menu keeps it together with
  // the two sprites for sound on and off.
  Image* volumeIcon = nullptr;
  IconButton(
      "Sound", top->transform(), {0.5f, 0.5f}, next(), 104, MenuIcon("sound-on"),
      [menu] { menu->OnVolumeSelected(); }, &volumeIcon);
  menu->_volumeIcon = volumeIcon;
  menu->_volumeOn = MenuIcon("sound-on");
  menu->_volumeOff = MenuIcon("sound-off");
  Graphics* graphics = nullptr;
  // Created with an empty click, because the Graphics component it should call sits on the
  // button's own object and can only be added afterwards.
  Button* quality = IconButton("Quality", top->transform(), {0.5f, 0.5f}, next(), 104,
                               MenuIcon("quality"), [] {});
  {
    auto* dots = CreateUiObject("dots", quality->transform());
    dots->GetComponent<RectTransform>()->Place({0.5f, 0}, {90, 20}, {0, 4});
    graphics = quality->sceneObject()->AddComponent<Graphics>();
    graphics->_filledDot = SpriteFactory::Dot(24, false);
    graphics->_hollowDot = SpriteFactory::Dot(24, true);
    for (int i = 0; i < 3; ++i) {
      auto* d = CreateUiObject("dot", dots->transform());
      d->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {18, 18},
                                              {-28 + 28.0f * static_cast<float>(i), 0});
      Image* img = AddImage(d, graphics->_filledDot, kAccent);
      img->SetRaycastTarget(false);
      graphics->_dots.push_back(img);
    }
    // Connected only now: `graphics` is captured by value and was null until the component was
    // added.
    quality->onClick.AddListener([graphics] { graphics->GraphicsClicked(); });
  }
  out.graphics = graphics;
  // Quitting asks first: the button sits beside the quality button.
  ConfirmDialog::Style dialogStyle;
  dialogStyle.panel = SpriteFactory::RoundedRect(24);
  dialogStyle.cancelColor = menu->_unselectedColour;
  dialogStyle.confirmColor = kAccent;
  ConfirmDialog* confirm = ConfirmDialog::Create(root, dialogStyle);
  out.confirm = confirm;
  IconButton("Quit", top->transform(), {0.5f, 0.5f}, next(), 104, MenuIcon("quit"),
             [menu, confirm] {
               // The click only opens the question; Exit is passed along as the action for the
               // confirming answer.
               confirm->Ask("Quit Rubble?", "Quit", "Keep playing", [menu] { menu->Exit(); });
             });

  // Pages (window indices 1 to 4 follow the children's order; 0 is none).
  int city = Preferences::GetInt("City", 0);
  WeatherLabels labels = LabelsForCity(city);
  SceneObject* weather = Page("WeatherPage", menu, "Weather", 3);
  // Rows start 150 below the top and step by 120: -150, -270, -390. The other pages with text
  // buttons use the same spacing.
  for (int i = 0; i < 3; ++i)
    menu->_weatherIndex.push_back(TextButton(weather->transform(), labels.names[i],
                                             {0, -150 - 120.0f * static_cast<float>(i)}, {440, 100},
                                             [menu, i] {
                                               menu->OnWeatherSelect(i);
                                               // Looked up on the click instead of being captured,
                                               // so a missing sky changer just means that only Menu
                                               // is told.
                                               if (SkyChanger* sky = SkyChanger::Instance())
                                                 sky->SetScene(i);
                                             }));
  int backgrounds = static_cast<int>(in.backgrounds.size());
  // The page has one row per background, even if fewer names were given; the rows left over are
  // called "Background".
  SceneObject* background = Page("BackgroundPage", menu, "Background", backgrounds);
  for (int i = 0; i < backgrounds; ++i)
    menu->_backgroundIndex.push_back(TextButton(
        background->transform(),
        i < static_cast<int>(in.backgroundNames.size()) ? in.backgroundNames[static_cast<size_t>(i)]
                                                        : "Background",
        {0, -150 - 120.0f * static_cast<float>(i)}, {440, 100},
        [menu, i] { menu->OnBackgroundSelect(i); }));
  // Six rows: the five cities and the car blast switch below them, at -150 - 120 * 5 = -750.
  // Another city means changing the count, the loop and the switch's row.
  SceneObject* cities = Page("CityPage", menu, "City", 6);
  const char* cityNames[5] = {"Downtown", "Harbour", "Old Town", "Metropolis 3D", "Moon Colony"};
  for (int k = 0; k < 5; ++k) {
    // The level number is three times the city's index: Moon Colony is 3 * 4 = 12. Dividing the
    // stored value by 3 gives the index back, which is how the current city gets the accent
    // colour.
    Image* b = TextButton(cities->transform(), cityNames[k],
                          {0, -150 - 120.0f * static_cast<float>(k)}, {440, 100}, [k] {
                            if (Game* game = Game::Instance()) game->RestartLevel(3 * k);
                          });
    b->SetColor(city / 3 == k ? kAccent : menu->_unselectedColour);
  }
  // Whether an exploding car blasts what is around it (saved with the game's settings).
  {
    // Made with an empty click for the same reason as the quality button: the real listener needs
    // the toggle, which lives on this object.
    Image* button =
        TextButton(cities->transform(), "Car blasts", {0, -150 - 120.0f * 5}, {440, 100}, [] {});
    auto* toggle = button->sceneObject()->AddComponent<CarBlastToggle>();
    toggle->_label = button->sceneObject()->GetComponentInChildren<Text>();
    toggle->_background = button;
    toggle->_onColour = kAccent;
    toggle->_offColour = menu->_unselectedColour;
    button->sceneObject()->GetComponent<Button>()->onClick.AddListener(
        [toggle] { toggle->Toggle(); });
  }
  SceneObject* propsPage = BuildPropsPage(menu, in.input, in.props);
  // Outside links: an empty address hides its button.
  auto* links = CreateUiObject("Links", root);
  links->GetComponent<RectTransform>()->Place({0, 1}, {600, 100}, {20, -120});
  // Advances only after a button is made, so a hidden link leaves no gap. With all four shown the
  // centres are -240, -130, -20 and 90.
  float lx = -240;
  for (auto link : {OutsideLinks::Privacy, OutsideLinks::Twitter, OutsideLinks::Discord,
                    OutsideLinks::Youtube}) {
    if (OutsideLinks::Address(link).empty()) continue;
    IconButton("Link", links->transform(), {0.5f, 0.5f}, {lx, 0}, 96, MenuIcon("link"),
               [link] { OutsideLinks::Open(link); });
    lx += 110;
  }
  // Windows follow "WindowShow"; Esc closes them.
  auto* windows = menuObject->AddComponent<WindowsFromAnimator>();
  // The order is the numbering: weather is 1, background 2, city 3 and props 4, matching the top
  // bar. A new page goes at the end, or the buttons need new numbers.
  windows->_windows = {weather, background, cities, propsPage};
  menuObject->AddComponent<MenuKeys>();

  // The C4 detonate button, shown only while charges are stuck.
  Image* c4 = nullptr;
  Button* c4Button = IconButton("C4", root, {1, 0}, {-40, 230}, 150, MenuIcon("detonate"),
                                [menu] { menu->TriggerC4Button(); });
  // Menu keeps the button's image, while the line below switches off the whole object, so the
  // button starts neither drawn nor clickable.
  c4 = c4Button->sceneObject()->GetComponent<Image>();
  menu->_c4Button = c4;
  c4Button->sceneObject()->SetActive(false);

  // Title label (the score label keeps the text it was given).
  Text* title = AddLabel(root, "RUBBLE", 54, {0, 1}, {420, 90}, {36, -20}, TextAnchor::MiddleLeft);
  title->SetColor(Color(1, 1, 1, 0.92f));
  // The title's own object also carries the score component, which is why the label's text is
  // mentioned above.
  title->sceneObject()->AddComponent<UIScoreTotal>();
  CreateUiObject("ScoreHotSpots", root)->AddComponent<UIScoreHotSpotManager>();
  return out;
}

}  // namespace rubble
