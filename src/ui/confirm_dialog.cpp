/*
 * Builds a modal question from UI objects and runs a callback when the answer is yes. Create makes
 * the whole hierarchy once and leaves it inactive; Ask fills in the words, stores the callback and
 * activates it. Buttons, dimmer and Esc all end in Answer, which closes the dialog before acting.
 * Whether the root object is active is the open state, so there is no separate flag to keep in
 * step.
 */
#include "ui/confirm_dialog.h"

#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace rubble {
namespace {

Image* Panel(SceneObject* o, const ConfirmDialog::Style& style, const Color& c) {
  auto* img = o->AddComponent<Image>();
  img->SetSprite(style.panel);
  img->SetType(Image::Type::Sliced);
  img->SetColor(c);
  return img;
}

Text* Label(Transform* parent, int size, const Color& c) {
  auto* o = CreateUiObject("label", parent);
  o->GetComponent<RectTransform>()->Stretch({16, 8}, {-16, -8});
  auto* t = o->AddComponent<Text>();
  t->SetFontSize(size);
  t->SetResizeTextForBestFit(true);  // long answers shrink to fit their button
  t->SetBestFitRange(22, size);
  t->SetAlignment(TextAnchor::MiddleCenter);
  t->SetColor(c);
  // The label covers most of its button, so it must let touches through to it.
  t->SetRaycastTarget(false);
  return t;
}

Text* AnswerButton(ConfirmDialog* dialog, Transform* parent, float x, const Color& c, bool yes,
                   const ConfirmDialog::Style& style) {
  auto* o = CreateUiObject(yes ? "Yes" : "No", parent);
  o->GetComponent<RectTransform>()->Place({0.5f, 0}, {300, 110}, {x, 40});
  auto* button = o->AddComponent<Button>();
  button->SetTargetGraphic(Panel(o, style, c));
  button->onClick.AddListener([dialog, yes] { dialog->Answer(yes); });
  return Label(o->transform(), 38, style.buttonTextColor);
}

}  // namespace

ConfirmDialog* ConfirmDialog::Create(Transform* parent, const Style& style) {
  auto* root = CreateUiObject("ConfirmDialog", parent);
  root->GetComponent<RectTransform>()->Stretch();
  // The dimmer: a tap on it beside the panel answers no.
  auto* dim = root->AddComponent<Image>();
  dim->SetColor(style.dim);
  auto* dismiss = root->AddComponent<Button>();
  dismiss->SetTargetGraphic(dim);
  // The same colour for each state, so the dimmer and the panel do not change tint when pressed.
  const Selectable::ColorBlock still{Color::White(), Color::White(), Color::White()};
  dismiss->SetColors(still);
  auto* dialog = root->AddComponent<ConfirmDialog>();
  dismiss->onClick.AddListener([dialog] { dialog->Answer(false); });

  auto* panel = CreateUiObject("Panel", root->transform());
  panel->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {700, 360}, {});
  Panel(panel, style, style.panelColor);
  panel->AddComponent<Button>()->SetColors(still);  // a tap on the panel answers nothing
  auto* messageBox = CreateUiObject("Message", panel->transform());
  messageBox->GetComponent<RectTransform>()->Place({0.5f, 1}, {660, 170}, {0, -30});
  dialog->_message = Label(messageBox->transform(), 46, style.textColor);
  // The button centres are 330 apart and each is 300 wide, which leaves a gap of 30.
  dialog->_noLabel =
      AnswerButton(dialog, panel->transform(), -165, style.cancelColor, false, style);
  dialog->_yesLabel =
      AnswerButton(dialog, panel->transform(), 165, style.confirmColor, true, style);
  root->SetActive(false);
  return dialog;
}

// Asking while a question is still open replaces its words and callback; the earlier callback is
// then dropped without running.
void ConfirmDialog::Ask(const std::string& message, const std::string& yes, const std::string& no,
                        std::function<void()> onYes) {
  if (Text* t = _message.Get()) t->SetText(message);
  if (Text* t = _yesLabel.Get()) t->SetText(yes);
  if (Text* t = _noLabel.Get()) t->SetText(no);
  _onYes = std::move(onYes);
  // Over everything else on its canvas, whatever was added after it.
  if (Transform* parent = transform()->parent())
    transform()->SetSiblingIndex(parent->childCount() - 1);
  sceneObject()->SetActive(true);
}

void ConfirmDialog::Answer(bool yes) {
  // A tap and Esc in the same frame could both answer; the second finds the dialog closed and does
  // nothing, so the callback runs at most once.
  if (!IsOpen()) return;
  sceneObject()->SetActive(false);
  _closedFrame = Time::frameCount();
  // The callback is taken out and the member cleared before it runs, so a yes may itself call Ask:
  // the new question stays open and keeps its own callback.
  std::function<void()> onYes = std::move(_onYes);
  _onYes = nullptr;
  if (yes && onYes) onYes();
}

bool ConfirmDialog::IsOpen() const {
  return sceneObject()->activeSelf();
}

bool ConfirmDialog::IsOpenThisFrame() const {
  // Other Esc handlers that run later in the frame can check this, so one key press does not both
  // close the dialog and trigger them.
  return IsOpen() || _closedFrame == Time::frameCount();
}

void ConfirmDialog::Update() {
  if (Input::GetKeyDown(Key::Escape)) Answer(false);
}

}  // namespace rubble
