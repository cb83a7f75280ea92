/*
 * Checks that a player setting reaches the system it controls, survives a restart and is kept
 * within range. Each check sets a value through PlayerSettings and then looks at the receiving
 * side: a static field, a stored preference, rendered audio samples or the flashes let through.
 * The receiving fields are static, so a restart is played by resetting the statics and calling
 * ApplyAll, which has to bring the effect back from the stored choice.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "city/combine_shatter_mesh.h"
#include "city/debris_collisions.h"
#include "input/camera_drag.h"
#include "platform/audio.h"
#include "platform/preferences.h"
#include "presentation/audio_controller.h"
#include "presentation/flash_limiter.h"
#include "presentation/graphics.h"
#include "presentation/shake_manager.h"
#include "support/game_fixture.h"
#include "ui/player_settings.h"

namespace rubble {
namespace {

class PlayerSettingsTest : public test::GameTest {
 protected:
  // The mix's level now, on the null device: one full-scale voice.
  float MixLevel() {
    AudioMixer* mixer = AudioMixer::Current();
    auto* src = SceneObject::Create("Tone")->AddComponent<AudioSource>();
    src->PlayOneShot(AudioClip::Create("tone", std::vector<float>(48000, 0.5f)));
    std::vector<float> out(4096);
    mixer->RenderOffline(out.data(), 4096);  // the volume glides in over the first block
    mixer->RenderOffline(out.data(), 4096);
    src->Stop();
    // A second of quiet, so the tone's fade-out and the limiter's recovery
    // are over before the next reading.
    std::vector<float> rest(48000);
    mixer->RenderOffline(rest.data(), 48000);
    // Sample 2000 lies well inside the second block, after the volume glide. The 48000-sample clip
    // is still sounding there, since only 8192 samples have been rendered.
    return out[2000];
  }
};

struct SettingCase {
  const char* name;
  PlayerSetting setting;
  int value;
  // Reads the receiving system and not PlayerSettings, so a value that is stored but never applied
  // fails.
  std::function<bool()> tookEffect;
};

class SettingEffectTest : public PlayerSettingsTest,
                          public ::testing::WithParamInterface<SettingCase> {};

TEST_P(SettingEffectTest, ASettingTakesEffectAtOnceAndAgainAfterARestart) {
  const SettingCase& c = GetParam();
  PlayerSettings::Set(c.setting, c.value);
  EXPECT_TRUE(c.tookEffect()) << "at once";
  EXPECT_EQ(PlayerSettings::Get(c.setting), c.value);
  // A restart: the statics start over, the file keeps the choice.
  Statics::ResetAll();
  if (c.setting != PlayerSetting::DebrisCollisions) {  // the policy keeps its own word
    // A new store on the same directory reads what reached the disk, not what is held in memory.
    // The fallback of -1 is no case's value, so a missing key fails.
    EXPECT_EQ(PreferenceStore(dir.path()).GetInt(PlayerSettings::Info(c.setting).key, -1), c.value);
  }
  // Get alone would not restore the effect: the receiving statics were reset and need the stored
  // values pushed into them again.
  PlayerSettings::ApplyAll();
  EXPECT_TRUE(c.tookEffect()) << "after a restart";
}

// The lambda at the end turns each case's name into the test's suffix, so names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Settings, SettingEffectTest,
    ::testing::Values(SettingCase{"ShakeOff", PlayerSetting::CameraShake, 0,
                                  [] { return ShakeManager::_playerShake == 0; }},
                      SettingCase{"ShakeGentle", PlayerSetting::CameraShake, 1,
                                  [] {
                                    return ShakeManager::_playerShake > 0 &&
                                           ShakeManager::_playerShake < 1;
                                  }},
                      SettingCase{"FewerFlashes", PlayerSetting::ReduceFlashes, 1,
                                  [] { return FlashLimiter::_reduceFlashes; }},
                      SettingCase{"InvertedDrag", PlayerSetting::InvertDrag, 1,
                                  [] { return CameraDrag::_invertDrag; }},
                      SettingCase{"Muted", PlayerSetting::Muted, 1,
                                  [] { return !AudioController::_soundOn; }},
                      SettingCase{"DebrisForTwoMinutes", PlayerSetting::DebrisLifetime, 1,
                                  [] { return CombineShatterMesh::_lifetime == 120; }},
                      SettingCase{"DebrisForThirtySeconds", PlayerSetting::DebrisLifetime, 2,
                                  [] { return CombineShatterMesh::_lifetime == 30; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerSettingsTest, TheDefaultsAreFullSoundFullShakeAndAllFlashes) {
  EXPECT_EQ(PlayerSettings::Get(PlayerSetting::Volume), 10);
  EXPECT_EQ(PlayerSettings::Get(PlayerSetting::Muted), 0);
  EXPECT_EQ(PlayerSettings::Get(PlayerSetting::CameraShake), 2);
  EXPECT_EQ(PlayerSettings::Get(PlayerSetting::ReduceFlashes), 0);
  EXPECT_EQ(PlayerSettings::Get(PlayerSetting::InvertDrag), 0);
  EXPECT_EQ(PlayerSettings::Get(PlayerSetting::DebrisLifetime), 0);
  PlayerSettings::ApplyAll();
  EXPECT_EQ(CombineShatterMesh::_lifetime, 0);  // rubble is kept
}

TEST_F(PlayerSettingsTest, StoredValuesOutOfRangeReadAsTheDefaultAndSetClamps) {
  // Written straight to the store to get past the clamping in Set. A stored 7 reads as the default
  // 2, whereas Set moves 40 to the nearest bound, 10.
  Preferences::SetInt("CameraShake", 7);
  EXPECT_EQ(PlayerSettings::Get(PlayerSetting::CameraShake), 2);
  PlayerSettings::Set(PlayerSetting::Volume, 40);
  EXPECT_EQ(PlayerSettings::Get(PlayerSetting::Volume), 10);
  PlayerSettings::Set(PlayerSetting::Volume, -3);
  EXPECT_EQ(PlayerSettings::Get(PlayerSetting::Volume), 0);
}

TEST_F(PlayerSettingsTest, TheVolumeAndTheMuteScaleTheWholeMix) {
  // Later readings are compared with this one, so the test does not depend on the mixer's absolute
  // gain. Volume 5 of 10 should give half of it.
  const float full = MixLevel();
  ASSERT_GT(full, 0.4f);
  PlayerSettings::Set(PlayerSetting::Volume, 5);
  EXPECT_NEAR(MixLevel(), full * 0.5f, 1e-3f);
  PlayerSettings::Set(PlayerSetting::Muted, 1);
  EXPECT_EQ(MixLevel(), 0);
  PlayerSettings::Set(PlayerSetting::Muted, 0);
  // Unmuting returns to half, not full: muting must leave the stored volume of 5 alone.
  EXPECT_NEAR(MixLevel(), full * 0.5f, 1e-3f);
}

TEST_F(PlayerSettingsTest, QualityDrivesTheGraphicsButton) {
  auto* graphics = SceneObject::Create("Graphics")->AddComponent<Graphics>();
  // Three entries make index 2 exist in the list; null is enough because the test looks only at
  // the level.
  for (int i = 0; i < 3; ++i) graphics->_dots.push_back(nullptr);
  PlayerSettings::Set(PlayerSetting::Quality, 2);
  EXPECT_EQ(graphics->_graphicsLevel, 2);
  EXPECT_EQ(Preferences::GetInt("Resolution", -1), 2);
}

TEST_F(PlayerSettingsTest, FewerFlashesLetsThreeOfAStormsFlashesASecondThrough) {
  PlayerSettings::Set(PlayerSetting::ReduceFlashes, 1);
  int flashes = 0;
  for (int i = 0; i < 10; ++i) {  // ten strikes in half a second
    // TryFlash returns a bool, so each flash let through adds 1. With two steps of 0.025 s per
    // strike, ten strikes span 0.5 s.
    flashes += FlashLimiter::TryFlash();
    Step(2, 0.025f);
  }
  EXPECT_EQ(flashes, 3);
  Step(50, 0.02f);
  EXPECT_TRUE(FlashLimiter::TryFlash()) << "a second later, another may flash";
}

}  // namespace
}  // namespace rubble
