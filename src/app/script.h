#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/application/engine_system.h"
#include "platform/input/input.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace rubble {

// A scripted run: one action per line, "FRAME ACTION ARGS", '#' starts a
// comment. Actions:
//   select NAME                  tap the weapon button whose template is NAME
//   press P / move P / release P / tap P
//   drag P1 P2 FRAMES            press at P1, move to P2 over FRAMES frames, release
//   call NAME [INT]              a public operation of the menu or game by name
//   key NAME                     press a key (Escape, Space, T, P, N, R, H, 0..9...)
//   wheel NOTCHES                turn the mouse wheel (positive: away, zoom in)
//   finger ID P / lift ID        a finger touches or moves / leaves the screen
//   screenshot FILE
//   quit
// A point P is "X Y" in screen pixels (y up), "@X,Y,Z", a world point seen
// through the main camera, or "ui:NAME", the centre of the active interface
// element of that name (a panel's "ui:UpdateBlastRadius+" button).
struct ScriptPoint {
  bool world = false;
  Vector3 value;
  std::string element;  // set for "ui:NAME"
};

struct ScriptAction {
  enum class Kind {
    Select,
    Press,
    Move,
    Release,
    Tap,
    Drag,
    Call,
    Key,
    Wheel,
    Finger,
    Lift,
    Screenshot,
    Quit
  };
  int frame = 0;
  Kind kind = Kind::Quit;
  std::string name;             // select, call, screenshot
  std::optional<int> argument;  // call; the finger's id
  float amount = 0;             // wheel
  rubble::Key key{};
  ScriptPoint a, b;
  int frames = 0;  // drag
  int line = 0;
};

struct ParsedScript {
  std::vector<ScriptAction> actions;  // sorted by frame, stable
  std::string error;                  // "line N: ..." when the text is bad
};
ParsedScript ParseScript(const std::string& text);

// What a script needs from the game; the content wires these up.
struct ScriptHooks {
  std::function<bool(const std::string& weapon)> select;
  std::function<bool(const std::string& name, std::optional<int> arg)> call;
  std::function<std::optional<Vector2>(const Vector3& world)> worldToScreen;
  std::function<std::optional<Vector2>(const std::string& element)> elementToScreen;
  std::function<void(const std::string& file)> screenshot;
};

// Plays a parsed script into the injected pointer, frame by frame.
class ScriptRunner final : public EngineSystem {
 public:
  ScriptRunner(std::vector<ScriptAction> actions, ScriptHooks hooks);
  void BeginFrame() override;
  bool Finished() const { return _next >= _actions.size() && !_drag && !_tapRelease; }
  int failures() const { return _failures; }

 private:
  Vector2 Resolve(const ScriptPoint& p);
  void Run(const ScriptAction& a);

  std::vector<ScriptAction> _actions;
  ScriptHooks _hooks;
  size_t _next = 0;
  int _frame = 0;
  int _failures = 0;
  std::optional<Vector2> _tapRelease;
  std::vector<rubble::Key> _keyReleases;  // pressed last frame
  struct Drag {
    Vector2 from, to;
    int frames, done;
  };
  std::optional<Drag> _drag;
};

}  // namespace rubble
