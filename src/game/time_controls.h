#pragma once
#include "platform/scene.h"

namespace rubble {

// The player's hold on the world's clock: slow motion (normal, half, quarter
// speed), pause and single steps through a paused world. The world stops by
// the engine's time scale, so physics, effects, animation and the weapons'
// cooldowns follow it while sound and the interface keep real time.
// Desktop keys: T cycles the speed, P or Space pauses, N steps once. Losing
// the window's focus pauses too; coming back resumes only that pause, never
// one the player chose. The game folder owns the speed (kept for the whole
// run) and the pause (a new scene starts running).
class TimeControls : public Behaviour {
 public:
  static constexpr int kSpeedCount = 3;
  static constexpr float kSpeeds[kSpeedCount] = {1.0f, 0.5f, 0.25f};

  void Awake() override;
  void Update() override;

  // Targets of the interface's buttons.
  void CycleSpeed();
  void TogglePause();
  void StepOnce();

  static float Speed() { return kSpeeds[_speedIndex]; }
  static bool IsPaused() { return _playerPaused || _focusPaused; }
  static bool IsPausedByPlayer() { return _playerPaused; }
  static void SetPaused(bool paused);
  static void RegisterMethods();

  static int _speedIndex;
  static bool _playerPaused;
  static bool _focusPaused;

 private:
  static void Apply();
  bool _hadFocus = true;
};

}  // namespace rubble
