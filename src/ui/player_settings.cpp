/*
 * Reads, stores and applies the player's settings through one table of keys and ranges. Set clamps
 * a value, saves it and hands it to Apply, which pushes it into the system concerned; ApplyAll
 * does the same with the stored values. Debris collisions go another way, since their policy
 * stores and applies itself. The table, the enum and the count must stay in the same order and
 * size, because the enum's value is the index.
 */
#include "ui/player_settings.h"

#include <algorithm>

#include "city/combine_shatter_mesh.h"
#include "city/debris_collisions.h"
#include "input/camera_drag.h"
#include "platform/audio.h"
#include "platform/preferences.h"
#include "platform/scene.h"
#include "presentation/audio_controller.h"
#include "presentation/flash_limiter.h"
#include "presentation/graphics.h"
#include "presentation/shake_manager.h"

namespace rubble {
namespace {
// "Resolution" is the quality button's own key; the others are new.
constexpr PlayerSettingInfo kInfo[kPlayerSettingCount] = {
    {"Volume", "Sound volume", 0, 10, 10},
    {"SoundMuted", "Sound", 0, 1, 0},
    {"CameraShake", "Camera shake", 0, 2, 2},
    {"ReduceFlashes", "Fewer flashes", 0, 1, 0},
    {"Resolution", "Graphics", 0, 2, 1},
    {"InvertDrag", "Drag direction", 0, 1, 0},
    // Kept as the policy's own word; the value is its place among the modes.
    {DebrisCollisions::kPreferenceKey, "Debris collisions", 0, 3, 0},
    {"DebrisLifetime", "Debris lifetime", 0, 2, 0},
};
// Indexed by the setting's value, so this table and the next need an entry for each value up to
// the maximum of 2 in kInfo.
constexpr float kShake[] = {0.0f, 0.4f, 1.0f};
constexpr float kLifetime[] = {0.0f, 120.0f, 30.0f};  // seconds; 0 keeps rubble

// Works from the stored values, not from an argument, so they must be written first. Volume 7
// gives 0.7; muting gives 0 but leaves the stored volume for later.
void ApplyVolume() {
  float volume = static_cast<float>(PlayerSettings::Get(PlayerSetting::Volume)) / 10.0f;
  if (PlayerSettings::Get(PlayerSetting::Muted) != 0) volume = 0;
  if (AudioMixer* mixer = AudioMixer::Current()) mixer->SetMasterVolume(volume);
}
}  // namespace

const PlayerSettingInfo& PlayerSettings::Info(PlayerSetting setting) {
  return kInfo[static_cast<int>(setting)];
}

int PlayerSettings::Get(PlayerSetting setting) {
  if (setting == PlayerSetting::DebrisCollisions) {
    const auto& modes = DebrisCollisions::Modes();
    // The value is the place of the current policy in Modes(), so reordering that list changes
    // what each number means.
    auto at = std::find(modes.begin(), modes.end(), DebrisCollisions::Current());
    return static_cast<int>(at - modes.begin());
  }
  const PlayerSettingInfo& info = Info(setting);
  return Preferences::GetIntInRange(info.key, info.min, info.max, info.fallback);
}

void PlayerSettings::Set(PlayerSetting setting, int value) {
  const PlayerSettingInfo& info = Info(setting);
  // Keeps the value inside the lookup tables and the list of modes: 9 for camera shake becomes 2.
  value = std::clamp(value, info.min, info.max);
  if (setting == PlayerSetting::DebrisCollisions) {
    // Stored, saved and applied to the live pieces by the policy itself.
    DebrisCollisions::Set(DebrisCollisions::Modes()[static_cast<size_t>(value)]);
    return;
  }
  // Stored before Apply, because ApplyVolume reads the preference back.
  Preferences::SetInt(info.key, value);
  Preferences::Save();
  Apply(setting, value);
}

void PlayerSettings::ApplyAll() {
  for (int i = 0; i < kPlayerSettingCount; ++i) {
    auto setting = static_cast<PlayerSetting>(i);
    Apply(setting, Get(setting));
  }
}

void PlayerSettings::Apply(PlayerSetting setting, int value) {
  switch (setting) {
    case PlayerSetting::Volume:
      ApplyVolume();
      break;
    case PlayerSetting::Muted:
      // The sound button's state, and silence for everything else that plays.
      if (AudioController* audio = AudioController::Controller.Get())
        audio->SetSoundOn(value == 0);
      else
        AudioController::_soundOn = value == 0;
      // The master volume follows the mute, and returns to the stored level when sound comes back
      // on.
      ApplyVolume();
      break;
    case PlayerSetting::CameraShake:
      ShakeManager::_playerShake = kShake[value];
      break;
    case PlayerSetting::ReduceFlashes:
      FlashLimiter::_reduceFlashes = value != 0;
      break;
    case PlayerSetting::Quality:
      // A scene without a Graphics object changes nothing here, and a level already in force is
      // not set again.
      if (Graphics* graphics = SceneGraph::Current().FindObjectOfType<Graphics>())
        if (graphics->_graphicsLevel != value) graphics->SetGraphicsLevel(value);
      break;
    case PlayerSetting::InvertDrag:
      CameraDrag::_invertDrag = value != 0;
      break;
    case PlayerSetting::DebrisCollisions:
      break;  // read by the policy whenever a block breaks
    case PlayerSetting::DebrisLifetime:
      CombineShatterMesh::_lifetime = kLifetime[value];
      break;
  }
}

}  // namespace rubble
