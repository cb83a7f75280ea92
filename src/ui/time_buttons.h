#pragma once
#include <functional>
#include <memory>

#include "platform/scene.h"
#include "platform/ui/event_handlers.h"

namespace rubble {

class Image;
class Sprite;
class Text;

// A button that tells a tap from a long press: a release within `_holdTime`
// seconds (real time) is a tap; holding longer fires the long press once,
// while still held, and the release then does nothing.
class HoldButton : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  float _holdTime = 0.5f;
  std::function<void()> onTap, onLongPress;

  void OnPointerDown(PointerEventData&) override;
  void OnPointerUp(PointerEventData&) override;
  void Update() override;

 private:
  bool _down = false;
  bool _fired = false;
  float _held = 0;
};

// The time controls on screen: the pause button (a tap pauses and resumes,
// a long press opens the pause menu), the speed button (normal, half,
// quarter), the step button shown while paused, and a small marker that
// says the speed while it is not normal.
class TimeButtons : public Behaviour {
 public:
  Ref<Image> _pauseIcon;
  std::shared_ptr<Sprite> _pauseSprite, _playSprite;
  Ref<Text> _speedLabel;
  Ref<SceneObject> _speedBadge;  // shown while the speed is not normal
  Ref<SceneObject> _stepButton;
  Ref<Text> _marker;

  void Update() override;

 private:
  int _shownSpeed = -1;
  int _shownPause = -1;
};

}  // namespace rubble
