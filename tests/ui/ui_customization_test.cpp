#include <gtest/gtest.h>

#include "game/game.h"
#include "game/save_game_data.h"
#include "platform/preferences.h"
#include "platform/ui.h"
#include "support/play_fixture.h"
#include "ui/menu.h"
#include "ui/ui_customization_base.h"
#include "weapons/bombs/bomb.h"
#include "weapons/register_weapons.h"

namespace rubble {
namespace {

// The bomb template's force (2200) lies above the panel's force bound (1000).
constexpr float kForce = 2200, kRadius = 6, kSpeed = 70;

// A Bomb panel over the whole 1080 x 1920 screen: a raycast-target card,
// per value a label and minus / plus buttons tagged as step buttons
// (value i's minus at (100, 1500 - 200 i), its plus at (800, ...), 100 px
// square), and a plain untagged button at (100, 200).
class CustomizationTest : public test::PlayTest {
 protected:
  CustomizationTest() {
    RegisterWeapons();
    Bomb* bomb = test::TestBomb({.name = "Bomb",
                                 .explosionForce = kForce,
                                 .blastRadius = kRadius,
                                 .projectileSpeed = kSpeed})
                     .Get<Bomb>();
    rig = test::MakeShotRig(canvas, {bomb});
    {
      SceneGraph::CreationScope scope;
      game = SceneObject::Create("Game")->AddComponent<Game>();
      game->_menu = rig.menu;
    }
    row = {.weapon = "Bomb",
           .panel = "UICustomizationBomb",
           .title = "Bomb",
           .reset = &Game::DefaultBombSettings,
           .values = UICustomizationWeaponBaseFields{}.Values<&WeaponSettings::BombSettings>()};
    {
      SceneGraph::CreationScope scope;
      page = CreateUiObject("UICustomizationBomb", canvas->transform());
      page->GetComponent<RectTransform>()->Stretch();
      page->AddComponent<Image>();
      panel = page->AddComponent<UICustomizationPanel>();
      panel->_row = &row;
      for (size_t i = 0; i < row.values.size(); ++i) {
        float y = 1500 - 200 * static_cast<float>(i);
        for (int sign : {-1, 1}) {
          Image* img = MakeImage(sign < 0 ? "minus" : "plus", page->transform(), {0, 0}, {100, 100},
                                 {sign < 0 ? 100.0f : 800.0f, y});
          auto* b = img->sceneObject()->AddComponent<Button>();
          float step = row.values[i].step * static_cast<float>(sign);
          b->onClick.AddListener([this, i, step] { panel->Step(i, step); });
          img->sceneObject()->SetTag(std::string(kWeaponCustomizationButtonTag));
        }
        Image* box = MakeImage("label", page->transform(), {0, 0}, {300, 100}, {400, y});
        box->SetRaycastTarget(false);
        panel->_labels.push_back(box->sceneObject()->AddComponent<Text>());
      }
      MakeImage("untagged", page->transform(), {0, 0}, {100, 100}, {100, 200})
          ->sceneObject()
          ->AddComponent<Button>();
    }
    Frame();  // the game fills the defaults, then the panel shows them
  }

  BombSettings& Record() { return *Game::WeaponSettings().BombSettings; }
  std::string Shown(size_t i) { return panel->_labels[i]->text(); }
  static Vector2 Plus(size_t i) { return {850, 1550 - 200 * static_cast<float>(i)}; }
  static Vector2 Minus(size_t i) { return {150, 1550 - 200 * static_cast<float>(i)}; }
  static constexpr Vector2 kEmpty{540, 800};  // the card, no button
  std::string Stored() { return Preferences::GetString("WeaponData"); }
  float StoredRadius() {
    auto loaded = SaveGameData::LoadWeaponSettings();
    return loaded.BombSettings ? loaded.BombSettings->BlastRadius : -1;
  }
  void Tap(Vector2 p) {
    Down(p);
    Up(p);
  }

  test::ShotRig rig;
  Game* game = nullptr;
  CustomizationPanelRow row;
  SceneObject* page = nullptr;
  UICustomizationPanel* panel = nullptr;
};

TEST(CustomizationValue, StepsClampToTheBounds) {
  struct Case {
    float min, max, value, step, expected;
  } cases[] = {
      {0, 100, 95, 10, 100},       {0, 100, 100, 10, 100},
      {0, 100, 5, -10, 0},         {0, 100, 50, 2.5f, 52.5f},
      {1, 100, 1, -1, 1},          {60, 40, 50, 0, 40},  // min > max: above max gives max
      {60, 40, 10, 0, 60},         {0, 1000, 2200, 100, 1000},
      {0, 1000, 2200, -100, 1000},
  };
  for (const Case& c : cases) {
    CustomizationValueRow v{.step = c.step, ._min = c.min, ._max = c.max};
    EXPECT_EQ(v.Clamp(c.value + c.step), c.expected) << c.value << " + " << c.step;
  }
}

TEST_F(CustomizationTest, OpeningShowsTheRecordAsItIsEvenOutsideTheBounds) {
  EXPECT_EQ(Shown(0), "2200");  // above the force bound of 1000, shown unchanged
  EXPECT_EQ(Shown(1), "6");
  EXPECT_EQ(Shown(2), "70");
  Record().BlastRadius = 12.5f;
  page->SetActive(false);
  page->SetActive(true);
  EXPECT_EQ(Shown(1), "12.5");
}

TEST_F(CustomizationTest, ATapStepsOnceClampsAndSaves) {
  EXPECT_EQ(Stored(), "");
  Tap(Plus(1));
  EXPECT_EQ(Record().BlastRadius, kRadius + 1);
  EXPECT_EQ(Shown(1), "7");
  EXPECT_EQ(StoredRadius(), kRadius + 1);
  Tap(Plus(0));  // 2200 + 100 clamps to the bound
  EXPECT_EQ(Record().ExplosionForce, 1000);
  EXPECT_EQ(Shown(0), "1000");
  Record().BlastRadius = 49.5f;
  Tap(Plus(1));
  Tap(Plus(1));
  EXPECT_EQ(Record().BlastRadius, 50);
  Record().ProjectileSpeed = 3;
  Tap(Minus(2));
  EXPECT_EQ(Record().ProjectileSpeed, 1);
}

TEST_F(CustomizationTest, AHeldButtonWaitsHalfASecondThenStepsEveryPhysicsStepAndSavesOnRelease) {
  // Frames of 0.02 s: one physics step each.
  Record().ExplosionForce = 0;
  Down(Plus(0));
  for (int frame = 1; frame <= 24; ++frame) Frame();  // 0.48 s held
  EXPECT_EQ(Record().ExplosionForce, 0);
  EXPECT_EQ(Stored(), "");
  Frame();
  Frame();  // 0.52 s: repeating
  float before = Record().ExplosionForce;
  EXPECT_GT(before, 0);
  for (int frame = 0; frame < 10; ++frame) {
    Frame();
    EXPECT_EQ(Record().ExplosionForce, std::min(1000.0f, before + 100 * (frame + 1.0f)));
  }
  EXPECT_EQ(Record().ExplosionForce, 1000);  // held on at the bound
  EXPECT_EQ(Stored(), "");                   // nothing saved while held
  Record().ExplosionForce = 0;
  Frame();
  EXPECT_EQ(Record().ExplosionForce, 100);
  Up(Plus(0));  // the button's own click as the pointer comes up over it
  EXPECT_EQ(Record().ExplosionForce, 200);
  std::string saved = Stored();
  EXPECT_NE(saved, "");
  EXPECT_EQ(SaveGameData::LoadWeaponSettings().BombSettings->ExplosionForce, 200);
  Frame();
  Frame();
  EXPECT_EQ(Stored(), saved);  // saved once
  EXPECT_EQ(Record().ExplosionForce, 200);
}

TEST_F(CustomizationTest, SlidingOffAButtonStillRepeatsAndSavesButDoesNotClick) {
  Down(Plus(1));
  Move(kEmpty);
  for (int frame = 0; frame < 30; ++frame) Frame();
  float held = Record().BlastRadius;
  EXPECT_GT(held, kRadius);  // the button stays selected
  Up(kEmpty);
  EXPECT_EQ(Record().BlastRadius, held);  // no click away from the button
  EXPECT_EQ(StoredRadius(), held);
}

TEST_F(CustomizationTest, AReleaseThatDidNotStartOnAStepButtonSavesNothing) {
  Record().BlastRadius = 9;  // an edit not yet saved
  Tap(kEmpty);
  Tap({100 + 50, 200 + 50});  // the untagged button
  EXPECT_EQ(Stored(), "");
  // Held anywhere else, nothing repeats either.
  Down(kEmpty);
  for (int frame = 0; frame < 40; ++frame) Frame();
  Up(kEmpty);
  EXPECT_EQ(Record().BlastRadius, 9);
  EXPECT_EQ(Stored(), "");
  Tap(Minus(1));  // the next qualifying release saves the earlier edit too
  EXPECT_EQ(StoredRadius(), 8);
}

TEST_F(CustomizationTest, AStepButtonSelectedBeforeAPressElsewhereDoesNotRepeat) {
  Tap(Plus(1));
  Down(kEmpty);  // the press clears the selection
  for (int frame = 0; frame < 40; ++frame) Frame();
  Up(kEmpty);
  EXPECT_EQ(Record().BlastRadius, kRadius + 1);
}

TEST_F(CustomizationTest, ResetPutsTheTemplateValuesBackShowsAndSavesThemUnclamped) {
  Tap(Minus(0));
  Tap(Minus(1));
  Tap(Minus(2));
  EXPECT_EQ(Record().ExplosionForce, 1000);
  BombSettings* old = Game::WeaponSettings().BombSettings.get();
  panel->ResetCustomizationValues();
  EXPECT_NE(Game::WeaponSettings().BombSettings.get(), old);  // a new record
  EXPECT_EQ(Record().ExplosionForce, kForce);
  EXPECT_EQ(Record().BlastRadius, kRadius);
  EXPECT_EQ(Record().ProjectileSpeed, kSpeed);
  EXPECT_EQ(Shown(0), "2200");
  auto saved = SaveGameData::LoadWeaponSettings();
  ASSERT_TRUE(saved.BombSettings);
  EXPECT_EQ(saved.BombSettings->ExplosionForce, kForce);
}

TEST_F(CustomizationTest, TheNextBombFiresWithTheSteppedRadius) {
  Tap(Plus(1));
  Tap(Plus(1));
  rig.menu->OnWeaponSelected(0);
  Tap({540, 900});  // not on a button: still over the card, so nothing fires
  EXPECT_TRUE(test::LiveBombs().empty());
  page->SetActive(false);
  Tap({540, 900});
  auto live = test::LiveBombs();
  ASSERT_EQ(live.size(), 1u);
  EXPECT_EQ(live[0]->BlastRadius, kRadius + 2);
}

TEST_F(CustomizationTest, AClosedPanelNeitherRepeatsNorSaves) {
  page->SetActive(false);
  Record().BlastRadius = 20;
  EXPECT_FALSE(panel->UpdateValue("UpdateNothing", 1));
  EXPECT_TRUE(panel->UpdateValue("UpdateBlastRadius", 1));  // a scripted step still applies
  EXPECT_EQ(Record().BlastRadius, 21);
  EventSystem::current()->SetSelectedGameObject(page->transform()->Find("plus")->sceneObject());
  Down(kEmpty);
  for (int frame = 0; frame < 40; ++frame) Frame();
  Up(kEmpty);
  EXPECT_EQ(Stored(), "");
}

TEST_F(CustomizationTest, AnAbsentRecordShowsADashAndStepsNothing) {
  Game::WeaponSettings().BombSettings.reset();
  panel->DisplayValues();
  EXPECT_EQ(Shown(1), "-");
  panel->Step(1, 1);
  EXPECT_FALSE(Game::WeaponSettings().BombSettings);
}

// Integer fields step in whole numbers and show as whole numbers.
TEST_F(CustomizationTest, IntegerFieldsStepInWholeNumbers) {
  CustomizationPanelRow cluster{
      .values = {{Field<&WeaponSettings::ClusterBombSettings, &ClusterBombSettings::BombsToSpawn>(),
                  "Bombs", "UpdateBombsToSpawn", "_bombsToSpawn", 1, 1, 100}}};
  Game::WeaponSettings().ClusterBombSettings = std::make_shared<ClusterBombSettings>();
  Game::WeaponSettings().ClusterBombSettings->BombsToSpawn = 1;
  panel->_row = &cluster;
  panel->Step(0, -1);
  EXPECT_EQ(Game::WeaponSettings().ClusterBombSettings->BombsToSpawn, 1);
  panel->Step(0, 2.4f);
  EXPECT_EQ(Game::WeaponSettings().ClusterBombSettings->BombsToSpawn, 3);
  EXPECT_EQ(Shown(0), "3");
  Game::WeaponSettings().ClusterBombSettings->BombsToSpawn = 99;
  panel->Step(0, 5);
  EXPECT_EQ(Game::WeaponSettings().ClusterBombSettings->BombsToSpawn, 100);
  panel->_row = &row;
}

// A colour row over a plain colour the test owns, with the picker's page and
// a swatch per colour, on the panel of the fixture.
Color gTop = Color::FromHex(0x112233), gLight = Color::FromHex(0x445566);

class CustomizationColourTest : public CustomizationTest {
 protected:
  CustomizationColourTest() {
    coloured = row;
    coloured.colours = {
        {"Sky top", "ShowTopSkyColourPicker", "_topSkyColour", "TestTopColour", [] { return gTop; },
         [](const Color& c) { gTop = c; }},
        {"Light", "ShowLightColourPicker", "_lightColour", "TestLightColour", [] { return gLight; },
         [](const Color& c) { gLight = c; }},
    };
    gTop = Color::FromHex(0x112233);
    gLight = Color::FromHex(0x445566);
    SceneGraph::CreationScope scope;
    pickerPage = CreateUiObject("ColourPickerPage", page->transform());
    pickerPage->GetComponent<RectTransform>()->Stretch();
    panel->_colourPicker = pickerPage;
    panel->_picker = ColorPicker::Create(pickerPage->transform());  // away from kEmpty:
    panel->_picker->sceneObject()->GetComponent<RectTransform>()->Place({0.5f, 1}, {420, 540},
                                                                        {0, -10});
    for (int i = 0; i < 2; ++i)
      panel->_swatches.push_back(MakeImage("swatch", page->transform(), {0, 0}, {50, 50}));
    panel->_row = &coloured;
  }
  void Pick(const Color& c) { panel->_picker->onColorChanged.Invoke(c); }
  int StoredOnDisk(const char* key) { return PreferenceStore(dir.path()).GetInt(key, -1); }

  CustomizationPanelRow coloured;
  SceneObject* pickerPage = nullptr;
};

TEST_F(CustomizationColourTest, APickChangesOnlyTheChosenColourItsSwatchAndTheStoreOnRelease) {
  page->SetActive(false);
  page->SetActive(true);  // opening hides the picker and shows the colours
  EXPECT_FALSE(pickerPage->activeSelf());
  EXPECT_EQ(panel->_swatches[1]->color(), gLight);
  panel->ShowColourPicker(0);
  EXPECT_TRUE(pickerPage->activeSelf());
  Color start = panel->_picker->color();  // starts from the scene's colour
  EXPECT_NEAR(start.r, gTop.r, 1e-4);
  EXPECT_NEAR(start.b, gTop.b, 1e-4);
  Pick(Color::FromHex(0xff0000));
  EXPECT_EQ(gTop, Color::FromHex(0xff0000));
  EXPECT_EQ(panel->_swatches[0]->color(), Color::FromHex(0xff0000));
  EXPECT_EQ(Preferences::GetInt("TestTopColour", -1), 0xff0000);
  EXPECT_EQ(StoredOnDisk("TestTopColour"), -1);  // saved when the pointer comes up
  Tap(kEmpty);
  EXPECT_EQ(StoredOnDisk("TestTopColour"), 0xff0000);
  EXPECT_EQ(Stored(), "");  // the weapon record is not saved by a colour
  // Another colour button takes the picker: picks go to it alone.
  panel->ShowColourPicker(1);
  Pick(Color::FromHex(0x00ff00));
  EXPECT_EQ(gTop, Color::FromHex(0xff0000));
  EXPECT_EQ(gLight, Color::FromHex(0x00ff00));
  panel->HideColourPicker();
  EXPECT_FALSE(pickerPage->activeSelf());
  Pick(Color::FromHex(0x0000ff));  // a detached picker changes nothing
  EXPECT_EQ(gLight, Color::FromHex(0x00ff00));
  page->SetActive(false);  // closing saves a pick not yet saved
  EXPECT_EQ(StoredOnDisk("TestLightColour"), 0x00ff00);
}

TEST_F(CustomizationColourTest, StoredColoursReachTheSceneAndResetPutsTheAuthoredOnesBack) {
  Preferences::SetInt("TestLightColour", 0x808080);
  panel->LoadColours();
  EXPECT_EQ(gTop, Color::FromHex(0x112233));  // nothing stored: as authored
  EXPECT_EQ(gLight, Color::FromHex(0x808080));
  panel->ShowColourPicker(0);
  Pick(Color::FromHex(0xabcdef));
  panel->ResetCustomizationValues();
  EXPECT_EQ(gTop, Color::FromHex(0x112233));
  EXPECT_EQ(gLight, Color::FromHex(0x445566));
  EXPECT_EQ(panel->_swatches[0]->color(), Color::FromHex(0x112233));
  EXPECT_FALSE(pickerPage->activeSelf());
  EXPECT_EQ(StoredOnDisk("TestTopColour"), -1);
  EXPECT_EQ(StoredOnDisk("TestLightColour"), -1);
  EXPECT_NE(Stored(), "");  // and the record was reset and saved as well
}

}  // namespace
}  // namespace rubble
