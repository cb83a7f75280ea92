#pragma once
namespace rubble {

// The player's own settings, kept as plain integer preferences beside the
// game's saved records. Each takes effect at once when set and again when a
// scene starts (ApplyAll), so every setting survives a restart.
enum class PlayerSetting {
  Volume,            // 0..10: tenths of full volume
  Muted,             // 0 sound, 1 silence (the top bar's sound button)
  CameraShake,       // 0 off, 1 gentle, 2 full
  ReduceFlashes,     // 0 off, 1 on: at most three flashes a second, dimmer, no white-out
  Quality,           // the graphics quality level (the quality button's dots)
  InvertDrag,        // 0 the city follows the finger, 1 the camera does
  DebrisCollisions,  // the debris collision policy, as DebrisCollisions::Modes() orders it
  DebrisLifetime,    // 0 kept, 1 two minutes, 2 thirty seconds: older rubble sinks under dust
};
inline constexpr int kPlayerSettingCount = 8;

struct PlayerSettingInfo {
  const char* key;    // the preference
  const char* label;  // on the settings page
  int min, max, fallback;
};

class PlayerSettings {
 public:
  PlayerSettings() = delete;

  static const PlayerSettingInfo& Info(PlayerSetting setting);
  // The stored value, or the setting's default when absent or out of range.
  static int Get(PlayerSetting setting);
  // Clamps, stores and saves the value, then applies it.
  static void Set(PlayerSetting setting, int value);
  // Applies every stored setting (a scene calls this before it builds).
  static void ApplyAll();

 private:
  static void Apply(PlayerSetting setting, int value);
};

}  // namespace rubble
