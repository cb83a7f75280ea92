/*
 * Turns key presses and focus changes into the engine's time scale. The handlers change the speed
 * index or one of two pause flags and then call Apply, which works out the scale from that state.
 * Losing focus and the player's own pause are kept apart, so regaining focus does not undo a pause
 * the player chose.
 */
#include "game/time_controls.h"

#include "platform/application.h"
#include "platform/input.h"
#include "platform/time.h"

namespace rubble {

int TimeControls::_speedIndex = 0;
bool TimeControls::_playerPaused = false;
bool TimeControls::_focusPaused = false;
// The chosen speed lasts across scenes within a run, but pauses end with the scene. The resets
// change only the state; Apply in Awake passes it on to the time scale.
static const bool kSpeedReset =
    Statics::Register(StaticLifetime::Run, [] { TimeControls::_speedIndex = 0; });
static const bool kPauseReset = Statics::Register(StaticLifetime::Scene, [] {
  TimeControls::_playerPaused = false;
  TimeControls::_focusPaused = false;
});

void TimeControls::Awake() {
  _hadFocus = Application::IsFocused();
  Apply();
}

void TimeControls::Update() {
  bool focused = Application::IsFocused();
  // Acts only on a change, so a player who unpauses while the focus is away is not paused again on
  // the next update.
  if (focused != _hadFocus) {
    _hadFocus = focused;
    _focusPaused = !focused;
    Apply();
  }
  if (Input::GetKeyDown(Key::T)) CycleSpeed();
  if (Input::GetKeyDown(Key::P) || Input::GetKeyDown(Key::Space)) TogglePause();
  if (Input::GetKeyDown(Key::N)) StepOnce();
}

void TimeControls::CycleSpeed() {
  // Wraps from the last speed back to index 0.
  _speedIndex = (_speedIndex + 1) % kSpeedCount;
  Apply();
}

void TimeControls::TogglePause() {
  // Unpausing a world that only the lost focus paused keeps it running.
  SetPaused(!IsPaused());
}

void TimeControls::SetPaused(bool paused) {
  _playerPaused = paused;
  // Unpausing clears both flags, since a remaining focus pause would otherwise outlive the
  // player's choice.
  if (!paused) _focusPaused = false;
  Apply();
}

void TimeControls::StepOnce() {
  // A step is requested only while paused and when an engine exists; otherwise the key does
  // nothing.
  if (!IsPaused() || !Engine::HasCurrent()) return;
  Engine::Current().RequestSingleStep();
}

void TimeControls::Apply() {
  Time::SetTimeScale(IsPaused() ? 0.0f : Speed());
}

void TimeControls::RegisterMethods() {
  MethodRegistry::Register<TimeControls>("CycleSpeed", &TimeControls::CycleSpeed);
  MethodRegistry::Register<TimeControls>("TogglePause", &TimeControls::TogglePause);
  MethodRegistry::Register<TimeControls>("StepOnce", &TimeControls::StepOnce);
}

}  // namespace rubble
