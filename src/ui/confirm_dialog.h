#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/scene.h"

namespace rubble {

class Sprite;
class Text;

// A question the player answers before the game goes on ("Quit Rubble?"):
// a panel in the middle of a dimmed screen with a message and two buttons.
// The dimmer takes every touch, so nothing behind it fires or pans while it
// shows; a tap on the dimmer or Esc answers no. Ask sets the words and what
// a yes does, each time, so one dialog serves every question.
class ConfirmDialog : public Behaviour {
 public:
  struct Style {
    std::shared_ptr<Sprite> panel;  // sliced: the panel and both buttons
    Color dim{0, 0, 0, 0.55f};
    Color panelColor{0.12f, 0.13f, 0.17f, 1};
    Color confirmColor{1, 0.62f, 0.2f, 1};
    Color cancelColor{0.85f, 0.86f, 0.9f, 1};
    Color textColor{0.96f, 0.96f, 0.94f, 1};
    Color buttonTextColor{0.1f, 0.1f, 0.12f, 1};
  };

  // Builds the dialog (closed) as the last child of `parent`, a full-screen
  // rectangle such as the canvas.
  static ConfirmDialog* Create(Transform* parent, const Style& style);

  void Ask(const std::string& message, const std::string& yes, const std::string& no,
           std::function<void()> onYes);
  void Answer(bool yes);
  bool IsOpen() const;
  // Open, or closed within this frame: an Esc it answered is taken.
  bool IsOpenThisFrame() const;
  void Update() override;

  Ref<Text> _message, _yesLabel, _noLabel;

 private:
  std::function<void()> _onYes;
  int _closedFrame = -1;
};

}  // namespace rubble
