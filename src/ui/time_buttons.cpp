/*
 * Turns pointer events into tap and long-press callbacks, and mirrors the state of TimeControls
 * onto the buttons and the marker. HoldButton starts timing on pointer down; its Update fires the
 * long press and sets _fired, which tells the later release to do nothing. TimeButtons polls speed
 * and pause, and touches its widgets only when one of them has changed.
 */
#include "ui/time_buttons.h"

#include "game/time_controls.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace rubble {
namespace {
const char* kSpeedNames[TimeControls::kSpeedCount] = {"1\u00d7", "\u00bd\u00d7", "\u00bc\u00d7"};
}  // namespace

void HoldButton::OnPointerDown(PointerEventData&) {
  _down = true;
  _fired = false;
  _held = 0;
}

void HoldButton::OnPointerUp(PointerEventData&) {
  // With the default limit of 0.5 s, a press of 0.3 s arrives here with _fired still false and
  // counts as a tap.
  if (_down && !_fired && onTap) onTap();
  _down = false;
}

void HoldButton::Update() {
  if (!_down || _fired) return;
  // Real time: the world may be paused or slowed while the finger waits.
  _held += Time::unscaledDeltaTime();
  if (_held < _holdTime) return;
  _fired = true;
  if (onLongPress) onLongPress();
}

void TimeButtons::Update() {
  const int speed = TimeControls::_speedIndex;
  const int paused = TimeControls::IsPaused() ? 1 : 0;
  // _shownPause starts at -1 while paused is 0 or 1, so the first Update gets past this test and
  // paints everything.
  if (speed == _shownSpeed && paused == _shownPause) return;
  _shownSpeed = speed;
  _shownPause = paused;
  if (Image* icon = _pauseIcon.Get()) icon->SetSprite(paused ? _playSprite : _pauseSprite);
  if (Text* label = _speedLabel.Get()) label->SetText(kSpeedNames[speed]);
  if (SceneObject* badge = _speedBadge.Get()) badge->SetActive(speed != 0);
  if (SceneObject* step = _stepButton.Get()) step->SetActive(paused != 0);
  if (Text* marker = _marker.Get()) {
    const bool show = paused || speed != 0;
    // The label sits on its backing, the marker's own object.
    SceneObject* holder = marker->transform()->parent()
                              ? marker->transform()->parent()->sceneObject()
                              : marker->sceneObject();
    holder->SetActive(show);
    // Pause takes precedence: at half speed and paused the marker reads "Paused", and the speed
    // returns on resuming.
    if (show) marker->SetText(paused ? "Paused" : speed == 1 ? "Half speed" : "Quarter speed");
  }
}

}  // namespace rubble
