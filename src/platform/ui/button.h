#pragma once
#include <functional>

#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_event.h"

namespace rubble {

// An element the event system can select. It tints its target graphic (the
// graphic on its own object unless one is given): normal, pressed while the
// pointer is down on it, disabled while not interactable.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  };

  bool interactable() const { return _interactable; }
  void SetInteractable(bool on);
  // Interactable, and active and enabled.
  bool IsInteractable() const { return _interactable && IsActiveAndEnabled(); }
  bool isPressed() const { return _pressed; }
  const ColorBlock& colors() const { return _colors; }
  void SetColors(const ColorBlock& c);
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* g);

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

 protected:
  void OnComponentEnable() override { UpdateTint(); }
  void OnComponentDisable() override;

 private:
  void UpdateTint();
  bool _interactable = true;
  bool _pressed = false;
  ColorBlock _colors;
  Ref<Graphic> _target;
};

// A selectable whose click (press and release on it, no drag) calls every
// listener of onClick, when interactable.
class Button final : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<> onClick;
  void OnPointerClick(PointerEventData& e) override;
  // Runs after every click of every button, once its listeners have run
  // (the game's click sound); none by default.
  static void SetAnyClick(std::function<void()> hook);
};

}  // namespace rubble
