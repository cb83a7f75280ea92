#include <gtest/gtest.h>

#include "e2e/scripted_run.h"
#include "game/save_game_data.h"
#include "platform/preferences.h"

namespace rubble {
namespace {

using test::ScriptedRun;

TEST_F(ScriptedRun, BombShattersTheSideViewCityAndTheRubbleMerges) {
  // The bomb falls from the drop position onto the middle of downtown.
  ASSERT_NO_FATAL_FAILURE(Fire("Bomb", "@0,20,0", 20 + 60 * 15));
  auto rows = Rows();
  ASSERT_EQ(rows.size(), 920u);
  const Row& before = rows[15];
  const Row& fiveSeconds = rows[20 + 300];
  const Row& end = rows.back();
  EXPECT_GT(before["blocks_intact"], 10);
  EXPECT_EQ(before["blocks_shattered"], 0);
  EXPECT_GT(fiveSeconds["blocks_shattered"], 0);
  EXPECT_GT(fiveSeconds["pieces_waiting"] + fiveSeconds["combined_vertices"], 0);
  EXPECT_GT(end["combined_vertices"], 0);
  EXPECT_GE(end["combined_meshes"], 1);
  EXPECT_LT(end["pieces_waiting"], fiveSeconds["pieces_waiting"] + 1);
}

TEST_F(ScriptedRun, BombShattersTheThreeDimensionalCity) {
  // The bomb lands at about frame 100 and the first rubble merges at about 300.
  ASSERT_NO_FATAL_FAILURE(Fire("Bomb", "640 300", 20 + 60 * 7, {"--city", "9"}));
  auto rows = Rows();
  EXPECT_GT(rows[15]["blocks_intact"], 10);
  EXPECT_GT(rows[320]["blocks_shattered"], 0);
  EXPECT_GT(rows.back()["combined_vertices"], 0);
}

TEST_F(ScriptedRun, CityButtonReloadsIntoTheChosenCityAndChoicesPersist) {
  ASSERT_EQ(
      Run("5 call RestartLevel 6\n30 call OnWeatherSelect 2\n31 call OnBackgroundSelect 1\n", 60),
      0);
  EXPECT_EQ(StoredInt("City"), 6);
  EXPECT_EQ(StoredInt("Weather"), 2);
  EXPECT_EQ(StoredInt("Background"), 1);
  // A fresh run starts in the stored city with the stored choices.
  ASSERT_EQ(Run("", 10), 0);
  EXPECT_EQ(StoredInt("City"), 6);
  EXPECT_EQ(StoredInt("Weather"), 2);
}

TEST_F(ScriptedRun, APanelStepWidensTheNextBombsBlastAlsoAfterARestart) {
  // The blocks the bomb shatters in its first blast frame, before rubble
  // falling on the rest adds to them.
  auto firstBlast = [this] {
    for (const Row& r : Rows())
      if (r["blocks_shattered"] > 0) return r["blocks_shattered"];
    return 0.0;
  };
  const std::string bomb = "5 select Bomb\n80 tap @0,20,0\n";
  ASSERT_EQ(Run(bomb, 150), 0);
  double plain = firstBlast();
  ASSERT_GT(plain, 0);
  // The second tap on the bomb opens its panel; the blast radius's plus is
  // held for 0.7 s, then the panel is closed and the bomb dropped.
  ASSERT_EQ(Run("5 select Bomb\n6 select Bomb\n10 press ui:UpdateBlastRadius+\n"
                "52 release ui:UpdateBlastRadius+\n60 tap ui:Close\n80 tap @0,20,0\n",
                150),
            0);
  double wide = firstBlast();
  EXPECT_GT(wide, plain);
  PreferenceStore store(dir.path());
  PreferenceStore* current = PreferenceStore::Current();
  PreferenceStore::SetCurrent(&store);
  WeaponSettings saved = SaveGameData::LoadWeaponSettings();
  PreferenceStore::SetCurrent(current);
  ASSERT_TRUE(saved.BombSettings);
  EXPECT_GT(saved.BombSettings->BlastRadius, 6 + 1);  // held: more than a single tap's step
  // The next game starts with the saved radius.
  ASSERT_EQ(Run(bomb, 150), 0);
  EXPECT_EQ(firstBlast(), wide);
}

TEST_F(ScriptedRun, UnknownWeaponInAScriptFailsTheRun) {
  EXPECT_EQ(Run("2 select Flamethrower\n", 5), 3);
}

}  // namespace
}  // namespace rubble
