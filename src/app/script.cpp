/*
 * Turns script text into actions stamped with a frame and plays them back as injected input.
 * ParseScript reads the whole text first and gives either a sorted list or an error with no
 * actions. ScriptRunner then runs, in each BeginFrame, the actions whose frame has come. Points
 * become screen pixels only when their action runs, since elements and the camera can move. Taps,
 * keys and drags last beyond their own frame, so what is left of them waits in _tapRelease,
 * _keyReleases and _drag.
 */
#include "app/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/application.h"
#include "platform/input.h"
#include "platform/log.h"

namespace rubble {
namespace {
// The end check refuses leftovers and from_chars takes no plus sign, so "12" passes while "12a"
// and "+12" fail. A false result can still have changed out: "12a" leaves 12 in it.
bool ToInt(const std::string& s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
// A finite number: "nan" or "inf" would reach the pointer and the camera.
bool ToFloat(const std::string& s, float& out) {
  // strtof stops at the first character it cannot use, so the token is a number only if end
  // reaches its last character; "1.5x" stops at the x and fails.
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}
// Reads a point from tokens[i...]; advances i.
bool ReadPoint(const std::vector<std::string>& t, size_t& i, ScriptPoint& p) {
  if (i >= t.size()) return false;
  if (t[i].rfind("ui:", 0) == 0) {
    // A bare "ui:" is refused because Resolve recognises an element by its name not being empty.
    if (t[i].size() < 4) return false;
    p = {};
    p.element = t[i].substr(3);
    ++i;
    return true;
  }
  // A world point must be a single token, as the line was split at spaces: "@1,2,3" gives three
  // numbers, while "@1, 2, 3" arrives as "@1," and fails for want of a second one.
  if (t[i][0] == '@') {
    std::stringstream ss(t[i].substr(1));
    std::string part;
    float v[3];
    for (int k = 0; k < 3; ++k)
      if (!std::getline(ss, part, ',') || !ToFloat(part, v[k])) return false;
    if (std::getline(ss, part, ',')) return false;
    p = {true, {v[0], v[1], v[2]}};
    ++i;
    return true;
  }
  float x, y;
  if (i + 1 >= t.size() || !ToFloat(t[i], x) || !ToFloat(t[i + 1], y)) return false;
  p = {false, {x, y, 0}};
  i += 2;
  return true;
}
}  // namespace

ParsedScript ParseScript(const std::string& text) {
  ParsedScript out;
  std::stringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    // The cut comes before the split into words, so a '#' ends the line even in the middle of a
    // name.
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
    std::stringstream ls(raw);
    std::vector<std::string> t;
    for (std::string w; ls >> w;) t.push_back(w);
    if (t.empty()) continue;
    // Dropping the actions read so far means a bad line leaves nothing to play, not half a script.
    // The line number counts blank and comment lines too, so it matches the text.
    auto fail = [&](const std::string& why) {
      out.error = "line " + std::to_string(lineNo) + ": " + why;
      out.actions.clear();
      return out;
    };
    ScriptAction a;
    a.line = lineNo;
    if (!ToInt(t[0], a.frame) || a.frame < 0) return fail("a line starts with its frame number");
    if (t.size() < 2) return fail("missing action");
    const std::string& verb = t[1];
    // Counts the tokens used so far. Each branch moves it past its own arguments, and the check
    // after the branches refuses the rest: "5 quit now" leaves it at 2 with three tokens.
    size_t i = 2;
    using K = ScriptAction::Kind;
    if (verb == "select" || verb == "screenshot") {
      if (t.size() != 3) return fail(verb + " needs one name");
      a.kind = verb == "select" ? K::Select : K::Screenshot;
      a.name = t[2];
      i = 3;
    } else if (verb == "call") {
      if (t.size() < 3 || t.size() > 4) return fail("call needs NAME [INT]");
      a.kind = K::Call;
      a.name = t[2];
      i = 3;
      if (t.size() == 4) {
        int v;
        if (!ToInt(t[3], v)) return fail("call's argument must be a whole number");
        a.argument = v;
        i = 4;
      }
    } else if (verb == "press" || verb == "move" || verb == "release" || verb == "tap") {
      a.kind = verb == "press"     ? K::Press
               : verb == "move"    ? K::Move
               : verb == "release" ? K::Release
                                   : K::Tap;
      if (!ReadPoint(t, i, a.a)) return fail(verb + " needs a point: X Y, @X,Y,Z or ui:NAME");
    } else if (verb == "drag") {
      a.kind = K::Drag;
      if (!ReadPoint(t, i, a.a) || !ReadPoint(t, i, a.b))
        return fail("drag needs two points and FRAMES");
      if (i >= t.size() || !ToInt(t[i], a.frames) || a.frames < 1)
        return fail("drag needs FRAMES >= 1");
      ++i;
    } else if (verb == "key") {
      a.kind = K::Key;
      if (t.size() != 3 || !KeyFromName(t[2], a.key)) return fail("key needs a key name");
      i = 3;
    } else if (verb == "wheel") {
      a.kind = K::Wheel;
      if (t.size() != 3 || !ToFloat(t[2], a.amount)) return fail("wheel needs a number of notches");
      i = 3;
    } else if (verb == "finger" || verb == "lift") {
      a.kind = verb == "finger" ? K::Finger : K::Lift;
      int id;
      if (t.size() < 3 || !ToInt(t[2], id) || id < 0) return fail(verb + " needs a finger number");
      a.argument = id;
      i = 3;
      if (a.kind == K::Finger && !ReadPoint(t, i, a.a))
        return fail("finger needs a point: X Y, @X,Y,Z or ui:NAME");
    } else if (verb == "quit") {
      a.kind = K::Quit;
    } else {
      return fail("unknown action " + Log::Quote(verb));
    }
    if (i != t.size()) return fail("too many arguments");
    out.actions.push_back(a);
  }
  // The runner walks the list once from the front and needs it in frame order. Actions of the same
  // frame must keep their order in the text, such as a press before its release, hence the stable
  // sort.
  std::stable_sort(out.actions.begin(), out.actions.end(),
                   [](const ScriptAction& x, const ScriptAction& y) { return x.frame < y.frame; });
  return out;
}

ScriptRunner::ScriptRunner(std::vector<ScriptAction> actions, ScriptHooks hooks)
    : _actions(std::move(actions)), _hooks(std::move(hooks)) {
  Input::SetInjected(true);
}

// Gives the point in screen pixels. If the element, the camera or the hook is missing, it counts a
// failure and returns a default Vector2, and the caller still carries out its action there.
Vector2 ScriptRunner::Resolve(const ScriptPoint& p) {
  if (!p.element.empty()) {
    if (_hooks.elementToScreen)
      if (auto s = _hooks.elementToScreen(p.element)) return *s;
    Log::Warning("script: no interface element named " + Log::Quote(p.element) + " is showing");
    ++_failures;
    return {};
  }
  if (!p.world) return {p.value.x, p.value.y};
  if (_hooks.worldToScreen)
    if (auto s = _hooks.worldToScreen(p.value)) return *s;
  Log::Warning("script: no camera to see a world point through");
  ++_failures;
  return {};
}

// Pending releases and the running drag come before this frame's new actions. The other way round,
// a tap or key started now would be released in the same frame, and a drag would take its first
// step at once.
void ScriptRunner::BeginFrame() {
  for (rubble::Key k : _keyReleases) Input::KeyUp(k);
  _keyReleases.clear();
  if (_tapRelease) {
    Input::PointerUp(*_tapRelease);
    _tapRelease.reset();
  }
  if (_drag) {
    // The press at the start point happened in the frame that began the drag, so steps start one
    // frame later. With 4 frames the pointer stands at 1/4, 2/4 and 3/4 of the way in the next
    // three and is released at the end point in the fourth; with 1 it is released there in the
    // next frame without a move.
    Drag& d = *_drag;
    ++d.done;
    Vector2 p =
        d.from + (d.to - d.from) * (static_cast<float>(d.done) / static_cast<float>(d.frames));
    if (d.done >= d.frames) {
      Input::PointerUp(d.to);
      _drag.reset();
    } else {
      Input::SetPointerPosition(p);
    }
  }
  while (_next < _actions.size() && _actions[_next].frame <= _frame) Run(_actions[_next++]);
  // Raised after the actions have run, so the first call plays frame 0.
  ++_frame;
}

void ScriptRunner::Run(const ScriptAction& a) {
  using K = ScriptAction::Kind;
  // A failed action is logged with its script line and counted, and the play goes on.
  auto report = [&](bool ok, const std::string& what) {
    if (ok) return;
    ++_failures;
    Log::Warning("script line " + std::to_string(a.line) + ": " + what);
  };
  switch (a.kind) {
    case K::Select:
      report(_hooks.select && _hooks.select(a.name), "no weapon button for " + Log::Quote(a.name));
      break;
    case K::Call:
      report(_hooks.call && _hooks.call(a.name, a.argument),
             "nothing answers to " + Log::Quote(a.name));
      break;
    case K::Screenshot:
      if (_hooks.screenshot) _hooks.screenshot(a.name);
      break;
    case K::Quit:
      Application::Quit();
      break;
    case K::Key:
      Input::KeyDown(a.key);
      _keyReleases.push_back(a.key);
      break;
    case K::Wheel:
      Input::Scroll(a.amount);
      break;
    case K::Finger:
      // The parser sets argument for every finger and lift; actions built by other means must set
      // it too before it is dereferenced.
      Input::TouchDown(*a.argument, Resolve(a.a));
      break;
    case K::Lift:
      Input::TouchUp(*a.argument);
      break;
    case K::Press:
      Input::PointerDown(Resolve(a.a));
      break;
    case K::Move:
      Input::SetPointerPosition(Resolve(a.a));
      break;
    case K::Release:
      Input::PointerUp(Resolve(a.a));
      break;
    case K::Tap: {
      Vector2 p = Resolve(a.a);
      Input::PointerDown(p);
      // The resolved position is kept so that the pointer goes up where it came down, even if the
      // element or the camera moves in between.
      _tapRelease = p;
      break;
    }
    case K::Drag: {
      Vector2 from = Resolve(a.a), to = Resolve(a.b);
      Input::PointerDown(from);
      _drag = Drag{from, to, a.frames, 0};
      break;
    }
  }
}

}  // namespace rubble
