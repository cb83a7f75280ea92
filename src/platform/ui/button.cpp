/*
 * Keeps an element's tint in step with its state and turns left clicks into calls. Presses,
 * releases and changes of settings go through UpdateTint, which picks one colour, with disabled
 * winning over pressed.
 */
#include "platform/ui/button.h"

#include "platform/scene/scene_object.h"
#include "platform/scene/statics.h"

namespace rubble {

void Selectable::SetInteractable(bool on) {
  _interactable = on;
  if (!on) _pressed = false;
  UpdateTint();
}

void Selectable::SetColors(const ColorBlock& c) {
  _colors = c;
  UpdateTint();
}

Graphic* Selectable::targetGraphic() const {
  if (Graphic* g = _target.Get()) return g;
  return sceneObject() ? sceneObject()->GetComponent<Graphic>() : nullptr;
}

void Selectable::SetTargetGraphic(Graphic* g) {
  // The old graphic goes back to white first, because UpdateTint reaches only the current target
  // and would leave the last tint on it.
  if (Graphic* old = targetGraphic()) old->SetTintColor(Color::White());
  _target = g;
  UpdateTint();
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != InputButton::Left || !IsInteractable()) return;
  _pressed = true;
  UpdateTint();
}

void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  _pressed = false;
  UpdateTint();
}

void Selectable::OnComponentDisable() {
  _pressed = false;
  // Sets the normal colour directly, since UpdateTint would give a non-interactable element its
  // disabled colour.
  if (Graphic* g = targetGraphic()) g->SetTintColor(_colors.normalColor);
}

void Selectable::UpdateTint() {
  Graphic* g = targetGraphic();
  if (!g) return;
  g->SetTintColor(!_interactable ? _colors.disabledColor
                  : _pressed     ? _colors.pressedColor
                                 : _colors.normalColor);
}

namespace {
// A function-local static is built on first use, so the hook exists even if it is asked for during
// static initialisation.
std::function<void()>& AnyClick() {
  static std::function<void()> hook;
  return hook;
}
const bool kAnyClickReset = Statics::Register(StaticLifetime::Run, [] { AnyClick() = nullptr; });
}  // namespace

void Button::SetAnyClick(std::function<void()> hook) {
  AnyClick() = std::move(hook);
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != InputButton::Left || !IsInteractable()) return;
  onClick.Invoke();
  if (AnyClick()) AnyClick()();
}

}  // namespace rubble
