/*
 * Checks the weapon customisation panels against their table: the data of each row, the layout of
 * its page, its buttons, and how the menu opens and closes it. The fixture loads the scene and
 * steps three frames before it looks up the menu, and its helpers lead from a row to a strip
 * index, a weapon button or a page. An index found in _weaponIndex is also used on _buttonIndex,
 * so the two lists must keep the same order. Panels change Game::WeaponSettings() in place, where
 * the tests read the values back.
 */
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "app/systems.h"
#include "content/scenes/main_scene.h"
#include "content/ui/customization_panel_table.h"
#include "game/game.h"
#include "platform/animation.h"
#include "platform/input.h"
#include "platform/preferences.h"
#include "platform/ui.h"
#include "presentation/sky_changer.h"
#include "support/engine_fixture.h"
#include "ui/menu.h"
#include "ui/ui_customization_base.h"
#include "ui/ui_weapon.h"

namespace rubble {
namespace {

// Presses Escape at the start of the next frame.
class EscapeKey final : public EngineSystem {
 public:
  bool press = false;
  // A request lasts one frame: the flag is cleared here, so the following frame lets the key go
  // again.
  void BeginFrame() override {
    if (press)
      Input::KeyDown(Key::Escape);
    else
      Input::KeyUp(Key::Escape);
    press = false;
  }
};

// Every row of the panel table, in the real main scene.
class CustomizationPanels : public test::EngineTest {
 protected:
  CustomizationPanels() {
    CommandLine cl;
    cl.headless = true;
    InstallSystems(*engine, cl, nullptr);
    RegisterMainScene();
    // EXPECT rather than ASSERT, because a fatal assertion returns from its function and cannot be
    // used in a constructor.
    EXPECT_TRUE(SceneManager::LoadSceneNow(kMainScene));
    Step(3, 1.0f / 60);
    menu = engine->scene().FindObjectOfType<Menu>();
  }
  // Input is static and outlives the fixture, so injection is switched off even for tests that
  // never switched it on.
  ~CustomizationPanels() override { Input::SetInjected(false); }

  // The strip index of the row's weapon, or -1.
  int WeaponIndex(const CustomizationPanelRow& row) const {
    for (size_t i = 0; i < menu->_weaponIndex.size(); ++i)
      if (EqualsIgnoreCase(menu->_weaponIndex[i]->sceneObject()->name(), row.weapon))
        return static_cast<int>(i);
    return -1;
  }
  // Takes an index that WeaponIndex really found. Its -1 would become a huge subscript in the
  // cast.
  UIWeapon* WeaponUi(int i) const {
    return menu->_buttonIndex[static_cast<size_t>(i)]->sceneObject()->GetComponent<UIWeapon>();
  }
  SceneObject* Page(const CustomizationPanelRow& row) const {
    Transform* t = menu->transform()->Find(row.panel);
    return t ? t->sceneObject() : nullptr;
  }
  // Gives the first active page in table order, or null when all are closed, which is how the
  // tests ask whether a panel is open.
  SceneObject* OpenPage() const {
    for (const CustomizationPanelRow& row : CustomizationPanelTable())
      if (SceneObject* page = Page(row); page && page->activeSelf()) return page;
    return nullptr;
  }
  static Rect ScreenRect(SceneObject* o) {
    return o->GetComponent<RectTransform>()->GetWorldRect();
  }
  Rect Named(const char* name) const {
    return ScreenRect(menu->transform()->root()->Find(name)->sceneObject());
  }

  // Belongs to the loaded scene. A test that loads the scene again has to look the menu up anew.
  Menu* menu = nullptr;
};

TEST_F(CustomizationPanels, EveryRowIsAWeaponOfTheStripWithSoundBoundsAndSteps) {
  ASSERT_NE(menu, nullptr);
  for (const CustomizationPanelRow& row : CustomizationPanelTable()) {
    SCOPED_TRACE(row.weapon);
    EXPECT_GE(WeaponIndex(row), 0) << "no weapon of that name in the strip";
    EXPECT_NE(row.reset, nullptr);
    EXPECT_FALSE(row.values.empty());
    for (const CustomizationValueRow& v : row.values) {
      SCOPED_TRACE(v.operation);
      EXPECT_LT(v._min, v._max);
      EXPECT_GT(v.step, 0);
      // Four steps must fit into the range: bounds of 1 and 9 allow a step of 2 at most.
      EXPECT_LE(v.step * 4, v._max - v._min) << "a few taps should not cross the whole range";
      // Searching backwards from position 0 can match only at the very start, so this tests for a
      // prefix.
      EXPECT_EQ(std::string(v.operation).rfind("Update", 0), 0u);
      EXPECT_EQ(v.label[0], '_');
    }
  }
}

TEST_F(CustomizationPanels, ResetGivesTheTemplateValuesInsideTheBoundsWithRoomBothWays) {
  for (const CustomizationPanelRow& row : CustomizationPanelTable()) {
    SCOPED_TRACE(row.weapon);
    SceneObject* page = Page(row);
    ASSERT_NE(page, nullptr);
    auto* panel = page->GetComponent<UICustomizationPanel>();
    WeaponSettings& w = Game::WeaponSettings();
    // Emptied first, so that what is read below comes from the row's reset function and not from
    // the scene's start or an earlier row.
    w = {};
    (Game::Instance()->*row.reset)();
    for (size_t i = 0; i < row.values.size(); ++i) {
      const CustomizationValueRow& v = row.values[i];
      SCOPED_TRACE(v.operation);
      const CustomizationField& f = v.field;
      // The field's kind decides which of the two accessors is used. Its pointer has to be there
      // before the next line reads through it.
      ASSERT_TRUE(f.integer() ? f.intValue(w) != nullptr : f.floatValue(w) != nullptr);
      float value = f.integer() ? static_cast<float>(*f.intValue(w)) : *f.floatValue(w);
      // Room for one step each way: with bounds of 1 and 9 and a step of 2, the reset value must
      // lie from 3 to 7.
      EXPECT_GE(value - v.step, v._min);
      EXPECT_LE(value + v.step, v._max);
      // One step up and one down must land on exactly the same number. A step cut short at a
      // bound, or one that rounds, would show as a difference.
      panel->Step(i, v.step);
      panel->Step(i, -v.step);
      float back = f.integer() ? static_cast<float>(*f.intValue(w)) : *f.floatValue(w);
      EXPECT_EQ(back, value);
    }
    // Reset from the panel gives the same values again.
    std::string before = panel->ValueText(0);
    panel->Step(0, row.values[0].step);
    // Makes sure the text did change. Otherwise the comparison after the reset would pass even if
    // the reset did nothing.
    EXPECT_NE(panel->ValueText(0), before);
    panel->ResetCustomizationValues();
    EXPECT_EQ(panel->ValueText(0), before);
  }
}

TEST_F(CustomizationPanels, StepButtonsAreTaggedTouchTargetsAndLabelsCarryTheirNames) {
  for (const CustomizationPanelRow& row : CustomizationPanelTable()) {
    SCOPED_TRACE(row.weapon);
    Transform* page = Page(row)->transform();
    for (const CustomizationValueRow& v : row.values)
      for (const char* sign : {"-", "+"}) {
        // A step button is named after its operation with the sign added, so renaming an operation
        // in the table renames both buttons.
        Transform* b = page->Find(std::string(v.operation) + sign);
        ASSERT_NE(b, nullptr) << v.operation << sign;
        EXPECT_TRUE(UICustomizationBase::IsCustomizationButton(b->sceneObject()));
        Vector2 size = b->sceneObject()->GetComponent<RectTransform>()->rectSize();
        EXPECT_GE(std::min(size.x, size.y), 96) << "canvas units at the 1920 x 1080 reference";
      }
    for (const char* plain : {"Close", "Reset"}) {
      Transform* b = page->Find(plain);
      ASSERT_NE(b, nullptr);
      EXPECT_FALSE(UICustomizationBase::IsCustomizationButton(b->sceneObject()));
      EXPECT_GE(b->sceneObject()->GetComponent<RectTransform>()->rectSize().y, 96);
    }
  }
}

TEST_F(CustomizationPanels, EveryPageFitsBetweenTheTopBarAndTheWeaponBarOnEveryScreen) {
  for (Vector2 screen : {Vector2{1280, 720}, Vector2{1920, 1080}, Vector2{540, 1080},
                         Vector2{1080, 2400}, Vector2{1024, 768}, Vector2{2400, 1080},
                         Vector2{2340, 1080}, Vector2{1600, 720}, Vector2{1560, 720}}) {
    Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    for (const CustomizationPanelRow& row : CustomizationPanelTable()) {
      SCOPED_TRACE(std::string(row.weapon) + " at " + std::to_string(screen.x));
      SceneObject* page = Page(row);
      page->SetActive(true);
      // The page is measured only after a frame has run with it active at this screen size.
      Step(1, 1.0f / 60);
      Rect r = ScreenRect(page);
      EXPECT_GE(r.x, 0);
      EXPECT_LE(r.x + r.width, screen.x);
      // A rectangle's y is its lower edge and grows upwards, so the page must start above the top
      // of the weapon bar and end below the lower edge of the top bar.
      EXPECT_GE(r.y, Named("WeaponBar").y + Named("WeaponBar").height);
      EXPECT_LE(r.y + r.height, Named("TopBar").y);
      Rect plus = ScreenRect(
          page->transform()->Find(std::string(row.values[0].operation) + "+")->sceneObject());
      // The 96 canvas units asked for in the button test come to 48 pixels where the canvas is
      // scaled by one half.
      EXPECT_GE(std::min(plus.width, plus.height), 48) << "pixels on this screen";
      page->SetActive(false);
    }
  }
}

TEST_F(CustomizationPanels, TheSecondTapOnAWeaponOpensItsPanelAndTheThirdClosesIt) {
  for (const CustomizationPanelRow& row : CustomizationPanelTable()) {
    SCOPED_TRACE(row.weapon);
    int i = WeaponIndex(row);
    auto* button =
        menu->_buttonIndex[static_cast<size_t>(i)]->sceneObject()->GetComponent<Button>();
    // The first tap only selects the weapon and shows its icon. Since the third tap closes the
    // page, the next row starts with none open.
    button->onClick.Invoke();
    EXPECT_EQ(OpenPage(), nullptr);
    EXPECT_TRUE(WeaponUi(i)->IsShownCustomizationIcon());
    button->onClick.Invoke();
    EXPECT_EQ(OpenPage(), Page(row));
    button->onClick.Invoke();
    EXPECT_EQ(OpenPage(), nullptr);
  }
}

TEST_F(CustomizationPanels, WeaponsWithoutARowShowNoCustomiseIcon) {
  for (size_t i = 0; i < menu->_weaponIndex.size(); ++i) {
    const std::string& name = menu->_weaponIndex[i]->sceneObject()->name();
    SCOPED_TRACE(name);
    menu->OnWeaponSelected(static_cast<int>(i));
    EXPECT_EQ(WeaponUi(static_cast<int>(i))->IsShownCustomizationIcon(),
              FindCustomizationPanelRow(name) != nullptr);
  }
}

TEST_F(CustomizationPanels, AnotherWeaponEscapeOrAMenuWindowClosesTheOpenPanel) {
  const CustomizationPanelRow& first = CustomizationPanelTable().front();
  int i = WeaponIndex(first);
  // Call it only while the panel is closed, as one more selection of an open weapon would close
  // it. If the icon shows, the weapon is still selected and one call is enough. A failed ASSERT in
  // here leaves the lambda, not the test.
  auto open = [&] {  // selects the weapon if need be, then taps it again
    if (!WeaponUi(i)->IsShownCustomizationIcon()) menu->OnWeaponSelected(i);
    menu->OnWeaponSelected(i);
    ASSERT_EQ(OpenPage(), Page(first));
  };
  // The remainder wraps the last weapon round to the first, so there is a neighbour wherever the
  // row stands in the strip.
  auto* other = menu->_buttonIndex[static_cast<size_t>((i + 1) % menu->_buttonIndex.size())]
                    ->sceneObject()
                    ->GetComponent<Button>();
  open();
  other->onClick.Invoke();
  EXPECT_EQ(OpenPage(), nullptr);

  open();
  Input::SetInjected(true);
  // The system stays installed for the rest of the test, but its flag works once, so later frames
  // send no further Escape.
  engine->AddSystem<EscapeKey>().press = true;
  Step(1, 1.0f / 60);
  EXPECT_EQ(OpenPage(), nullptr);

  open();
  menu->OnButtonSelectWindow(1);
  Step(1, 1.0f / 60);
  EXPECT_EQ(OpenPage(), nullptr);
  // Opening a panel closes the window again.
  open();
  // Read with no step after open(), so the window's parameter must already be 0 when the selection
  // returns.
  EXPECT_EQ(menu->sceneObject()->GetComponent<Animator>()->GetInteger("WindowShow"), 0);
}

TEST_F(CustomizationPanels, ColourButtonsColourTheSceneAndAStoredPickColoursTheNextGame) {
  const CustomizationPanelRow* nuke = FindCustomizationPanelRow("Nuke");
  ASSERT_NE(nuke, nullptr);
  ASSERT_EQ(nuke->colours.size(), 3u);
  SkyChanger* sky = SkyChanger::Instance();
  ASSERT_NE(sky, nullptr);
  // The colour entries reach the SkyChanger directly, unlike the values, which live in the weapon
  // settings. Entry 0 is the top of the sky, 1 the bottom and 2 the light.
  EXPECT_EQ(nuke->colours[0].get(), sky->NukeTopSkyColour());
  EXPECT_EQ(nuke->colours[2].get(), sky->NukeLightColour());
  nuke->colours[1].set(Color::FromHex(0x204060));
  EXPECT_EQ(sky->NukeBottomSkyColour(), Color::FromHex(0x204060));
  // Kept as a copy before the stored pick takes over. Only the bottom colour has been changed so
  // far, so this is still the authored top.
  Color authoredTop = sky->NukeTopSkyColour();

  Preferences::SetInt(nuke->colours[0].key, 0x123456);
  // The stored colour must take effect while the scene loads. The old sky and menu pointers belong
  // to the previous scene, so both are fetched again below.
  ASSERT_TRUE(SceneManager::LoadSceneNow(kMainScene));
  Step(1, 1.0f / 60);
  EXPECT_EQ(SkyChanger::Instance()->NukeTopSkyColour(), Color::FromHex(0x123456));
  // Reset on the panel brings the authored colour back.
  menu = engine->scene().FindObjectOfType<Menu>();
  Page(*nuke)->GetComponent<UICustomizationPanel>()->ResetCustomizationValues();
  EXPECT_EQ(SkyChanger::Instance()->NukeTopSkyColour(), authoredTop);
}

}  // namespace
}  // namespace rubble
