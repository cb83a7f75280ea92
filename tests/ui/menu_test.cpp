/*
 * Tests the menu in two set-ups. MenuTest joins it to a shooting rig with six weapons and covers
 * cooldown overlays, the swiped weapon strip, aiming arrows, weapon selection and the C4 button.
 * MenuPagesTest builds a menu by hand and covers stored weather and background choices, windows,
 * pages, sound and outside links. Several tests touch state that outlives a menu, such as the
 * sound switch, the environment and the URL opener, so the order of setting, building and
 * restoring matters there.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cstdlib>
#include <fstream>

#include "input/input_process.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/preferences.h"
#include "platform/render.h"
#include "presentation/audio_controller.h"
#include "support/play_fixture.h"
#include "ui/menu.h"
#include "ui/outside_links.h"
#include "ui/ui_weapon.h"
#include "weapons/bombs/bomb.h"
#include "weapons/c4/c4_manager.h"

namespace rubble {
namespace {

// A weapon of another class, for the class filter of FindWeapon.
class OtherWeapon : public FireWeaponBase {
 public:
  // The overrides do nothing, since the tests look this weapon up and time its cooldown but do not
  // fire it.
  void Initialise() override {}

 protected:
  void _FireWeapon2D(InputProcess*) override {}
  void _FireWeapon3D(InputProcess*) override {}
};

// Keeps one template per name for the rest of the process, so repeated fixtures get the same
// weapon pointer for the same name.
const Template& OtherTemplate(const char* name) {
  static std::map<std::string, std::unique_ptr<Template>> made;
  auto& slot = made[name];
  if (!slot)
    slot = std::make_unique<Template>(name, [] {
      auto* o = SceneObject::Create("w");
      o->AddComponent<OtherWeapon>()->_fireCoolDownTime = 2;
      return o;
    });
  return *slot;
}

// Six weapons: 0 "Other" (cooldown 2 s), 1 "Bomb", 2 "Nuke", 3 "Meteor",
// 4 "Missile" (no customise icon), 5 "Cluster" (cooldown 0). Every button
// but 4 carries a UIWeapon with a customise icon.
class MenuTest : public test::PlayTest {
 protected:
  // The order of this list sets the weapon indices that the tests use, and the buttons, overlays
  // and UIWeapon entries follow the same order.
  MenuTest() {
    weapons = {OtherTemplate("Other").Get<OtherWeapon>(),
               test::TestBomb({.name = "Bomb"}).Get<Bomb>(),
               test::TestBomb({.name = "Nuke"}).Get<Bomb>(),
               test::TestBomb({.name = "Meteor", .meteor = true}).Get<Bomb>(),
               test::TestBomb({.name = "Missile"}).Get<Bomb>(),
               test::TestBomb({.name = "Cluster", .coolDown = 0}).Get<Bomb>()};
    rig = test::MakeShotRig(canvas, weapons);
    menu = rig.menu;
    for (size_t i = 0; i < rig.buttons.size(); ++i) {
      UIWeapon* ui = rig.buttons[i]->sceneObject()->AddComponent<UIWeapon>();
      uis.push_back(ui);
      // Skipping comes after the push, so uis keeps one entry per button and its indices still
      // match the weapons.
      if (i == 4) continue;
      SceneObject* icon = CreateUiObject("Customise", rig.buttons[i]->transform());
      // The icon starts hidden, so a test that finds it shown knows that a selection did it.
      icon->SetActive(false);
      ui->_customizationIcon = icon;
      // The index is captured by value, because the loop variable is gone when the callback runs.
      // Each opening appends its button number to opened.
      ui->_onActivateCustomizationMenu.push_back(
          [this, i] { opened.push_back(static_cast<int>(i)); });
    }
    Frame();
  }
  // Button 4 has no icon set, so a test must not follow the result for index 4.
  SceneObject* Icon(int i) const { return uis[static_cast<size_t>(i)]->_customizationIcon.Get(); }

  std::vector<FireWeaponBase*> weapons;
  test::ShotRig rig;
  Menu* menu = nullptr;
  std::vector<UIWeapon*> uis;
  std::vector<int> opened;
};

// The fill falls evenly from 1 to 0 over the 2 s of weapon 0, so 60 frames of 1/60 s leave one
// half. The count may be one frame off through float rounding, and the limit of 1000 ends the loop
// if the overlay never empties.
TEST_F(MenuTest, ATwoSecondCooldownEmptiesInAbout120FramesAtSixtyFps) {
  menu->SetCooldown(0);
  EXPECT_EQ(menu->GetCoolDownFillAmount(0), 1);
  int frames = 0;
  while (menu->GetCoolDownFillAmount(0) > 0 && frames < 1000) {
    Frame(1.0f / 60);
    ++frames;
    if (frames == 60) {
      EXPECT_NEAR(menu->GetCoolDownFillAmount(0), 0.5f, 1e-3);
    }
  }
  EXPECT_NEAR(frames, 120, 1);
  EXPECT_EQ(menu->GetCoolDownFillAmount(0), 0);
  Frame(1.0f / 60);
  EXPECT_EQ(menu->GetCoolDownFillAmount(0), 0);  // an empty overlay is left alone
}

// A second call halfway through must start again from a full overlay, neither ignored nor added to
// the time left. Another 60 frames then bring it back to one half.
TEST_F(MenuTest, ASecondSetCooldownRestartsIt) {
  menu->SetCooldown(0);
  for (int i = 0; i < 60; ++i) Frame(1.0f / 60);
  EXPECT_NEAR(menu->GetCoolDownFillAmount(0), 0.5f, 1e-3);
  menu->SetCooldown(0);
  EXPECT_EQ(menu->GetCoolDownFillAmount(0), 1);
  for (int i = 0; i < 60; ++i) Frame(1.0f / 60);
  EXPECT_NEAR(menu->GetCoolDownFillAmount(0), 0.5f, 1e-3);
}

TEST_F(MenuTest, EachOverlayRunsWithItsOwnWeaponsCooldown) {
  menu->SetCooldown(1);  // four seconds
  menu->SetCooldown(5);  // zero: ready again on the next frame
  // The frame asks for 1 s but counts as 1/3 s. Out of a cooldown of 4 s that removes about 0.083,
  // so overlay 1 should read about 0.917.
  Frame(1.0f);
  Frame(0.0f);  // a zero-length frame leaves fills as they are
  EXPECT_NEAR(menu->GetCoolDownFillAmount(1), 1 - 1.0f / 3 / 4,
              1e-3);  // frames are capped at 1/3 s
  EXPECT_EQ(menu->GetCoolDownFillAmount(5), 0);
}

// Six weapons make 0 to 5 the valid indices, and -1 and 6 are the nearest values outside them. The
// final loop shows that a bad index did not start some other overlay.
TEST_F(MenuTest, OutOfRangeIndicesReadZeroAndSetNothing) {
  EXPECT_EQ(menu->GetCoolDownFillAmount(-1), 0);
  EXPECT_EQ(menu->GetCoolDownFillAmount(6), 0);
  menu->SetCooldown(6);
  menu->SetCooldown(-1);
  for (Image* c : rig.cooldowns) EXPECT_EQ(c->fillAmount(), 0);
}

// A twentieth of a 1080 px screen is 54 px, and the lead has to be greater than that. From 500 to
// 446 is exactly 54 and does nothing, while 445 gives 55 and one step of -70. The swipe then
// measures from 445, so going back to 500 is again 55 px and returns the strip to 0.
TEST_F(MenuTest, TheSwipeThresholdIsATwentiethOfTheScreenWidth) {
  Input::SetPointerPosition({500, 100});
  menu->SwipeWeapons();
  Move({446, 100});  // 54 px
  EXPECT_EQ(menu->_weaponsTransformTarget.x, 0);
  Move({445, 100});  // 55 px
  EXPECT_EQ(menu->_weaponsTransformTarget.x, -70);
  Frame();  // re-based: no further step without more lead
  EXPECT_EQ(menu->_weaponsTransformTarget.x, -70);
  Move({500, 100});
  EXPECT_EQ(menu->_weaponsTransformTarget.x, 0);
  Move({560, 100});  // right of home: stays at 0
  EXPECT_EQ(menu->_weaponsTransformTarget.x, 0);
  menu->EndSwipe();
  // This move is far longer than the threshold, so a swipe that had not ended would take a step
  // here.
  Move({100, 100});
  EXPECT_EQ(menu->_weaponsTransformTarget.x, 0);
}

// A lead of 300 px is more than five thresholds of 54 px, yet it gives a single step. The swipe
// then measures from the new pointer position, so the rest of the lead is not paid out on later
// frames.
TEST_F(MenuTest, AFastSwipeTakesOneStepPerFrame) {
  Input::SetPointerPosition({900, 100});
  menu->SwipeWeapons();
  Move({600, 100});
  EXPECT_EQ(menu->_weaponsTransformTarget.x, -70);
  Frame();
  EXPECT_EQ(menu->_weaponsTransformTarget.x, -70);  // the lead was used by the re-base
}

TEST_F(MenuTest, TheStripSlidesTowardsItsTarget) {
  RectTransform* strip = rig.buttons[0]
                             ->sceneObject()
                             ->transform()
                             ->parent()
                             ->sceneObject()
                             ->GetComponent<RectTransform>();
  // The target of the slide is the parent that holds the buttons, so the whole strip moves as one.
  menu->_weaponsTransform = strip;
  menu->ScrollWeapons(-70);
  // A frame of 0.02 s covers a fifth of the remaining way, here -14 of -70. Both horizontal
  // offsets change by the same amount, so the strip moves without changing its width.
  Frame(0.02f);
  EXPECT_NEAR(strip->offsetMin().x, -70 * 0.2f, 1e-3);
  EXPECT_NEAR(strip->offsetMax().x, -70 * 0.2f, 1e-3);
  // Each step covers a share of what is left, so the strip nears its target without a fixed
  // arrival time, and the check allows 0.01.
  Step(200);
  EXPECT_NEAR(strip->offsetMin().x, -70, 1e-2);
  EXPECT_NEAR(strip->offsetMax().y, 0, 1e-4);
}

struct ScrollCase {
  const char* name;
  int width, height;
  float last;  // the last accepted target
};
// GoogleTest finds this function by the argument's namespace and prints the case name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const ScrollCase& c, std::ostream* os) {
  *os << c.name;
}

class ScrollLimitTest : public MenuTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollLimitTest, LeftStepsStopAtTheLastAcceptedOne) {
  const ScrollCase& c = GetParam();
  Screen::SetSize(c.width, c.height);
  // The strip is already at its home position, so a step to the right is refused.
  menu->ScrollWeapons(70);
  EXPECT_EQ(menu->_weaponsTransformTarget.x, 0);
  // Sixty steps are more than any case accepts. For 1080 x 1920 the limit L is about -1116.8, so a
  // new target must stay above -1716.8: step 24 reaches -1680, and step 25 would give -1750 and is
  // refused. The 2160 px screen stops after 26 steps and the landscape one after 15.
  for (int i = 0; i < 60; ++i) menu->ScrollWeapons(-70);
  EXPECT_EQ(menu->_weaponsTransformTarget.x, c.last);
  EXPECT_EQ(menu->_weaponsTransformTarget.y, 0);
  // Refused steps must not pile up, so a single step back moves the target at once.
  menu->ScrollWeapons(70);
  EXPECT_EQ(menu->_weaponsTransformTarget.x, c.last + 70);
}

// L = -1075 (0.15 + 0.5 H / W); a step is taken while x + step + 600 > L.
INSTANTIATE_TEST_SUITE_P(Screens, ScrollLimitTest,
                         ::testing::Values(ScrollCase{"Portrait1080x1920", 1080, 1920, -1680},
                                           ScrollCase{"Portrait1080x2160", 1080, 2160, -1820},
                                           ScrollCase{"Landscape1920x1080", 1920, 1080, -1050}),
                         [](const auto& info) { return std::string(info.param.name); });

Vector3 At(Image* image) {
  return image->transform()->position();
}

// The drag goes up by 100 px, but the arrows run straight down from the press point, 37.5 px
// apart, and their right axis points down as well.
TEST_F(MenuTest, AnUpwardDragPointsTheArrowDownFromBelowThePress) {
  menu->SetArrows({500, 800}, {500, 900});
  EXPECT_EQ(At(rig.arrows[0]), Vector3(500, 800, 0));
  EXPECT_EQ(At(rig.arrows[1]), Vector3(500, 762.5f, 0));
  EXPECT_EQ(At(rig.arrows[2]), Vector3(500, 725, 0));
  for (Image* a : rig.arrows) {
    Vector3 right = a->transform()->right();
    EXPECT_NEAR(right.x, 0, 1e-4);
    EXPECT_NEAR(right.y, -1, 1e-4);
    EXPECT_EQ(a->color(), menu->_arrowsVisible);
  }
  // Hiding works through the colour alone: alpha drops to 0 while the objects stay active.
  menu->HideArrows();
  for (Image* a : rig.arrows) {
    EXPECT_EQ(a->color(), menu->_arrowsHide);
    EXPECT_EQ(a->color().a, 0);
    EXPECT_TRUE(a->sceneObject()->activeSelf());
  }
}

// The drag is (600, -800), 1000 px long, and is cut to the 500 px of Dist, which gives (300,
// -400). The last arrow stands at that end, (400, 1100), and the middle one halfway, at (250,
// 1300). The direction stays (0.6, -0.8).
TEST_F(MenuTest, ALongDragIsDrawnAtDistInTheSameDirection) {
  menu->SetArrows({100, 1500}, {700, 700});  // length 1000
  EXPECT_EQ(At(rig.arrows[2]), Vector3(400, 1100, 0));
  EXPECT_EQ(At(rig.arrows[1]), Vector3(250, 1300, 0));
  Vector3 right = rig.arrows[0]->transform()->right();
  EXPECT_NEAR(right.x, 0.6f, 1e-4);
  EXPECT_NEAR(right.y, -0.8f, 1e-4);
}

// The first tap selects: it shows the icon, tints the button and hands the weapon and its index to
// the input handler. Only a second tap on the same button runs the customisation callback.
TEST_F(MenuTest, TheSecondTapOnAWeaponOpensItsCustomisation) {
  menu->OnWeaponSelected(3);
  EXPECT_TRUE(Icon(3)->activeSelf());
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(menu->_currentWeaponIndex, 3);
  EXPECT_EQ(rig.buttons[3]->color(), menu->_selectedColour);
  EXPECT_EQ(rig.input->_projectile.Get(), weapons[3]);
  EXPECT_EQ(rig.input->_weaponIndex, 3);
  menu->OnWeaponSelected(3);
  EXPECT_EQ(opened, std::vector<int>{3});
  EXPECT_TRUE(uis[3]->CustomizationMenuShown);
  EXPECT_TRUE(Icon(3)->activeSelf());
}

// A tap on a different button counts as its first tap, so nothing opens, and the earlier button
// loses both icon and tint. The last loop leaves out 4, which has no icon to look at.
TEST_F(MenuTest, AnotherWeaponTakesTheIconAndTheTint) {
  menu->OnWeaponSelected(3);
  menu->OnWeaponSelected(5);
  EXPECT_FALSE(Icon(3)->activeSelf());
  EXPECT_TRUE(Icon(5)->activeSelf());
  EXPECT_EQ(rig.buttons[3]->color(), menu->_unselectedColour);
  EXPECT_EQ(rig.buttons[5]->color(), menu->_selectedColour);
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(rig.input->_weaponIndex, 5);
  for (int i : {0, 1, 2, 3}) EXPECT_FALSE(Icon(i)->activeSelf());
}

// The second tap opens the customisation only if the icon is shown, and a button without one never
// meets that condition.
TEST_F(MenuTest, AButtonWithoutAnIconNeverOpens) {
  menu->OnWeaponSelected(4);
  menu->OnWeaponSelected(4);
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(uis[4]->CustomizationMenuShown);
  EXPECT_FALSE(uis[4]->IsShownCustomizationIcon());
}

TEST_F(MenuTest, AnInactiveParentDoesNotHideAShownIcon) {
  menu->OnWeaponSelected(2);
  // The icon is a child of this button, so it is no longer active in the hierarchy although its
  // own switch is still on.
  rig.buttons[2]->sceneObject()->SetActive(false);
  EXPECT_TRUE(uis[2]->IsShownCustomizationIcon());  // the icon's own switch decides
}

TEST_F(MenuTest, TappingAWeaponButtonSelectsWithoutFiringAndTheNextPressFires) {
  Button* button = rig.buttons[1]->sceneObject()->AddComponent<Button>();
  button->onClick.AddListener([this] { menu->OnWeaponSelected(1); });
  // The x value of 210 lands on button 1, one button spacing of 120 px to the right of the first
  // at 90. Pressing on the UI must not reach the scene, so no bomb may exist after this tap.
  Down({90 + 120, 90});
  Up({90 + 120, 90});
  EXPECT_EQ(menu->_currentWeaponIndex, 1);
  EXPECT_TRUE(test::LiveBombs().empty());
  EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), button->sceneObject());
  Down({500, 800});  // the press on the scene also clears the button's selection
  EXPECT_EQ(test::LiveBombs().size(), 1u);
  // Firing starts the overlay of the weapon at 1, and the margin leaves room for what the same
  // frame has already drained.
  EXPECT_GT(menu->GetCoolDownFillAmount(1), 0.99f);
}

// A match needs both the class and the whole name. "Nuk" and "Nukes" fail because part of a name
// or a longer one is not enough, and "Other" fails because that weapon is not a Bomb.
TEST_F(MenuTest, FindWeaponByClassAndNameIgnoringCase) {
  menu->_weaponIndex.insert(menu->_weaponIndex.begin(), Ref<FireWeaponBase>());  // an absent entry
  EXPECT_EQ(menu->FindWeapon<Bomb>("nuke"), weapons[2]);
  EXPECT_EQ(menu->FindWeapon<Bomb>("METEOR"), weapons[3]);
  EXPECT_EQ(menu->FindWeapon<Bomb>(""), weapons[1]);  // the first bomb, past the other class
  EXPECT_EQ(menu->FindWeapon<FireWeaponBase>(""), weapons[0]);
  EXPECT_EQ(menu->FindWeapon<OtherWeapon>(""), weapons[0]);
  EXPECT_EQ(menu->FindWeapon<Bomb>("Other"), nullptr);
  EXPECT_EQ(menu->FindWeapon<Bomb>("Nukes"), nullptr);
  EXPECT_EQ(menu->FindWeapon<Bomb>("Nuk"), nullptr);
}

// The pages are active when made, so the final check can pass only if HidePanels switched each of
// them off.
TEST_F(MenuTest, HidePanelsClosesEveryCustomisationPage) {
  auto* o = CreateUiObject("Panels", canvas->transform());
  CustomizationPanel* panels = o->AddComponent<CustomizationPanel>();
  std::vector<SceneObject*> pages;
  for (int i = 0; i < 3; ++i) {
    pages.push_back(CreateUiObject("Page", o->transform()));
    panels->_panels.push_back(pages.back());
  }
  panels->_panels.push_back(Ref<SceneObject>());  // an absent entry is skipped
  panels->HidePanels();
  for (SceneObject* p : pages) EXPECT_FALSE(p->activeSelf());
}

TEST_F(MenuTest, TheC4ButtonShowsHidesAndDetonates) {
  auto* c4 = CreateUiObject("C4", canvas->transform());
  menu->_c4Button = c4->AddComponent<Image>();
  c4->SetActive(false);
  menu->ShowC4Button();
  EXPECT_TRUE(c4->activeSelf());
  menu->HideC4Button();
  EXPECT_FALSE(c4->activeSelf());
  // The detonation flag is static, so it is cleared first to keep a value left by an earlier test
  // from passing the check.
  C4Manager::_detonateC4 = false;
  menu->TriggerC4Button();
  EXPECT_TRUE(C4Manager::_detonateC4);
}

TEST_F(MenuTest, ExitQuits) {
  menu->Exit();
  EXPECT_TRUE(Application::IsQuitRequested());
  // The quit request is held outside the menu and would otherwise still be set for the tests that
  // follow.
  Application::ClearQuit();
}

// A menu with pages, weather and background options, the sound toggle and a window animator.
class MenuPagesTest : public test::PlayTest {
 protected:
  // Builds a complete menu under one creation scope, so it wakes when this function returns, with
  // its options, images and pages already set. Stored preferences must therefore be written before
  // the call. It may be called more than once in a test: pages, weather and backgrounds then refer
  // to the newest menu, while textures keeps growing.
  Menu* Make() {
    SceneGraph::CreationScope scope;
    auto* root = CreateUiObject("Menu", canvas->transform());
    auto controller = std::make_shared<AnimatorController>("MenuWindows");
    controller->AddInteger("WindowShow");
    controller->AddState("Idle", nullptr);
    root->AddComponent<Animator>(controller);
    Menu* m = root->AddComponent<Menu>();
    pages.clear();
    for (const char* name : {"Weather", "Background", "City"})
      pages.push_back(CreateUiObject(name, root->transform()));
    weather.clear();
    backgrounds.clear();
    for (int i = 0; i < 3; ++i) {
      weather.push_back(CreateUiObject("W", pages[0]->transform())->AddComponent<Image>());
      backgrounds.push_back(CreateUiObject("B", pages[1]->transform())->AddComponent<Image>());
      m->_weatherIndex.push_back(weather.back());
      m->_backgroundIndex.push_back(backgrounds.back());
      textures.push_back(std::make_shared<Texture2D>(2, 2));
      m->_backgrounds.push_back(textures.back());
    }
    // The fixture keeps the same material that the menu gets, so a test can read back which
    // texture was put on it.
    m->_backgroundImage = backgroundMaterial = std::make_shared<Material>("Unlit");
    icon = CreateUiObject("Volume", root->transform())->AddComponent<Image>();
    m->_volumeIcon = icon;
    m->_volumeOn = SpriteFactory::Circle(8);
    m->_volumeOff = SpriteFactory::Ring(8, 2);
    return m;
  }
  // Opens a second store on the same directory, so it sees what was saved to disk and not only
  // what the running store holds in memory. The value -99 marks an absent key and cannot be
  // mistaken for a real choice.
  int Stored(const char* key) const {
    PreferenceStore fresh(dir.path());
    return fresh.HasKey(key) ? fresh.GetInt(key) : -99;
  }
  std::vector<SceneObject*> pages;
  std::vector<Image*> weather, backgrounds;
  std::vector<std::shared_ptr<Texture2D>> textures;
  std::shared_ptr<Material> backgroundMaterial;
  Image* icon = nullptr;
};

TEST_F(MenuPagesTest, WithNothingStoredCreationChoosesZeroAndStoresIt) {
  Menu* m = Make();
  EXPECT_EQ(Stored("Weather"), 0);
  EXPECT_EQ(Stored("Background"), 0);
  EXPECT_EQ(weather[0]->color(), m->_selectedColour);
  EXPECT_EQ(weather[1]->color(), m->_unselectedColour);
  EXPECT_EQ(backgrounds[0]->color(), m->_selectedColour);
  EXPECT_EQ(backgroundMaterial->GetTexture("_MainTex"), textures[0]);
  // No weapon counts as selected until the first tap, unlike weather and background, which start
  // at option 0.
  EXPECT_EQ(m->_currentWeaponIndex, -1);
  EXPECT_EQ(m->Dist, 500);
}

TEST_F(MenuPagesTest, StoredChoicesAreShownAndNewOnesStored) {
  Preferences::SetInt("Weather", 2);
  Preferences::SetInt("Background", 1);
  Menu* m = Make();
  EXPECT_EQ(weather[2]->color(), m->_selectedColour);
  EXPECT_EQ(weather[0]->color(), m->_unselectedColour);
  EXPECT_EQ(backgroundMaterial->GetTexture("_MainTex"), textures[1]);
  // Choosing a new option must save it at once, move the tint from the old image and, for a
  // background, change the texture.
  m->OnWeatherSelect(1);
  m->OnBackgroundSelect(2);
  EXPECT_EQ(Stored("Weather"), 1);
  EXPECT_EQ(Stored("Background"), 2);
  EXPECT_EQ(weather[1]->color(), m->_selectedColour);
  EXPECT_EQ(weather[2]->color(), m->_unselectedColour);
  EXPECT_EQ(backgrounds[2]->color(), m->_selectedColour);
  EXPECT_EQ(backgroundMaterial->GetTexture("_MainTex"), textures[2]);
}

TEST_F(MenuPagesTest, StoredChoicesTheMenuDoesNotHaveStartAtZeroAndAreMended) {
  struct Case {
    int weather, background;
  };
  // Valid choices are 0 to 2. The cases take values far outside, the first one past the end, and
  // both ends of int. The lowest int is written as a subtraction because 2147483648 does not fit
  // in an int literal.
  for (const Case& c : std::vector<Case>{{-4, 1000}, {3, 3}, {2147483647, -2147483647 - 1}}) {
    SCOPED_TRACE(testing::Message() << c.weather << ", " << c.background);
    Preferences::SetInt("Weather", c.weather);
    Preferences::SetInt("Background", c.background);
    Menu* m = Make();
    EXPECT_EQ(weather[0]->color(), m->_selectedColour);
    EXPECT_EQ(backgrounds[0]->color(), m->_selectedColour);
    // Each pass adds three textures, so option 0 of the newest menu is third from the end.
    EXPECT_EQ(backgroundMaterial->GetTexture("_MainTex"), textures[textures.size() - 3]);
    EXPECT_EQ(Stored("Weather"), 0);
    EXPECT_EQ(Stored("Background"), 0);
  }
  // A stored value of the wrong type must be replaced by 0 as well.
  Preferences::SetString("Weather", "three");
  Preferences::SetString("Background", "");
  Make();
  EXPECT_EQ(Stored("Weather"), 0);
  EXPECT_EQ(Stored("Background"), 0);
}

// Choosing another index switches straight to that window, while choosing the open one again sets
// WindowShow to 0.
TEST_F(MenuPagesTest, TheSameWindowIndexClosesTheWindow) {
  Menu* m = Make();
  Animator* animator = m->sceneObject()->GetComponent<Animator>();
  m->OnButtonSelectWindow(2);
  EXPECT_EQ(animator->GetInteger("WindowShow"), 2);
  m->OnButtonSelectWindow(3);
  EXPECT_EQ(animator->GetInteger("WindowShow"), 3);
  m->OnButtonSelectWindow(3);
  EXPECT_EQ(animator->GetInteger("WindowShow"), 0);
}

TEST_F(MenuPagesTest, PagesAreTheDirectChildrenInOrder) {
  Menu* m = Make();
  // The option images sit one level deeper, below the pages, and must not be counted.
  ASSERT_EQ(m->_menus.size(), 4u);  // three pages and the sound icon
  for (size_t i = 0; i < pages.size(); ++i) EXPECT_EQ(m->_menus[i].Get(), pages[i]);
  m->HideAllMenus();
  for (SceneObject* p : pages) EXPECT_FALSE(p->activeSelf());
  // Activating a page touches that page alone, so the caller hides the others first.
  m->ActivateMenu(pages[1]);
  EXPECT_TRUE(pages[1]->activeSelf());
  EXPECT_FALSE(pages[0]->activeSelf());
}

TEST_F(MenuPagesTest, TheSoundToggleFlipsTheIcon) {
  // The controller pointer is static, so it is cleared before this test creates its own.
  AudioController::Controller = nullptr;
  {
    SceneGraph::CreationScope scope;
    auto* o = SceneObject::Create("Audio");
    o->AddComponent<AudioController>()->_audioSource = o->AddComponent<AudioSource>();
  }
  Menu* m = Make();
  m->OnVolumeSelected();
  EXPECT_FALSE(AudioController::_soundOn);
  EXPECT_EQ(icon->sprite(), m->_volumeOff);
  m->OnVolumeSelected();
  EXPECT_TRUE(AudioController::_soundOn);
  EXPECT_EQ(icon->sprite(), m->_volumeOn);
}

TEST_F(MenuPagesTest, AMenuBuiltWithSoundOffShowsItOff) {
  // Sound switched off earlier in the run survives the reload that builds
  // this menu; its toggle shows the real state from the start.
  AudioController::_soundOn = false;
  Menu* m = Make();
  EXPECT_EQ(icon->sprite(), m->_volumeOff);
  // Besides testing the other state, this leaves the static switch on for later tests.
  AudioController::_soundOn = true;
  m = Make();
  EXPECT_EQ(icon->sprite(), m->_volumeOn);
}

TEST_F(MenuPagesTest, OutsideLinksComeFromTheLinksFileAndTheEnvironment) {
  {
    std::ofstream links(dir.path() / "links");
    links << "privacy=https://example.org/privacy\ntwitter=\nyoutube=https://example.org/old\n";
  }
  // The file gives youtube an old address, and the variable must win over it. The other variables
  // are unset so that the environment of the test run cannot change the result.
  setenv("RUBBLE_URL_YOUTUBE", "https://example.org/video", 1);
  unsetenv("RUBBLE_URL_DISCORD");
  unsetenv("RUBBLE_URL_PRIVACY");
  unsetenv("RUBBLE_URL_TWITTER");
  // The links are kept between reads, so they must be loaded again after the file and the
  // environment are ready.
  OutsideLinks::Reload();
  std::vector<std::string> openedUrls;
  // Records the addresses instead of opening them. The callback refers to a local vector, so it
  // has to be removed before the test returns.
  Application::SetURLOpener([&](const std::string& url) {
    openedUrls.push_back(url);
    return true;
  });
  Menu* m = Make();
  UIExternalLinks* links = m->sceneObject()->AddComponent<UIExternalLinks>();
  m->OnButtonPressPrivacy();
  links->URLTwitter();  // empty: nothing opens
  links->URLDiscord();  // absent: nothing opens
  links->URLYoutube();
  links->URLPrivacyPolicy();
  // Privacy appears twice because both the menu's own button and the link component open it.
  EXPECT_EQ(openedUrls,
            (std::vector<std::string>{"https://example.org/privacy", "https://example.org/video",
                                      "https://example.org/privacy"}));
  Application::SetURLOpener(nullptr);
  // The variable goes first and the reload second, or the test address would stay loaded.
  unsetenv("RUBBLE_URL_YOUTUBE");
  OutsideLinks::Reload();
}

}  // namespace
}  // namespace rubble
