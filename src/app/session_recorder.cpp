/*
 * Writes a session as a playable script and reads back the settings stored at its top. The
 * constructor opens the file and writes the settings as '#' lines. Each BeginFrame then compares
 * the input with the pointer position and touches kept from the frame before and writes lines for
 * what changed. All writing goes through Line, which falls silent after the first failure, and
 * Finish closes the file.
 */
#include "app/session_recorder.h"

#include <cerrno>
#include <charconv>
#include <cstdarg>
#include <cstring>
#include <sstream>

#include "platform/log.h"

namespace rubble {
namespace {
// The whole text must be a number that fits T, otherwise the result is empty; "-1" is refused for
// an unsigned seed, and "12a" for an int.
template <class T>
std::optional<T> Number(const std::string& text) {
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool SameTouch(const Touch& a, const Touch& b) {
  return a.id == b.id && a.position == b.position;
}
}  // namespace

SessionSettings ReadSessionSettings(const std::string& script) {
  SessionSettings s;
  std::istringstream in(script);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string hash, name, value;
    // The '#' must stand apart: "# seed 7" is read, "#seed 7" is not. Words after the value are
    // ignored, and a line with an unknown name changes nothing.
    if (!(words >> hash >> name >> value) || hash != "#") continue;
    if (name == "seed") s.seed = Number<uint32_t>(value);
    if (name == "frame-time")
      if (auto t = Number<float>(value); t && *t > 0 && *t <= 1) s.frameTime = t;
    if (name == "city") s.city = Number<int>(value);
    if (name == "weather") s.weather = Number<int>(value);
    if (name == "background") s.background = Number<int>(value);
    if (name == "window") {
      // "1280x720" splits at the x into 1280 and 720. Width and height are set together or not at
      // all, so a bad half leaves both as they were.
      auto x = value.find('x');
      if (x == std::string::npos) continue;
      auto w = Number<int>(value.substr(0, x)), h = Number<int>(value.substr(x + 1));
      if (w && h && *w > 0 && *h > 0 && *w <= 16384 && *h <= 16384) s.width = *w, s.height = *h;
    }
  }
  return s;
}

SessionRecorder::SessionRecorder(const std::string& path, const SessionSettings& s) : _path(path) {
  _file = std::fopen(path.c_str(), "w");
  // With _file left null, Line does nothing and ok() is false, so the frames can go on without a
  // recording.
  if (!_file) {
    Log::Error("cannot record the session to " + Log::Quote(path, 200) + ": " +
               std::strerror(errno));
    return;
  }
  Line("# A recorded Rubble session. Play it back with:\n");
  Line("#   rubble --script %s --seed %u\n", path.c_str(), s.seed.value_or(0));
  if (s.seed) Line("# seed %u\n", *s.seed);
  // Nine significant digits bring a float back exactly, so a replay gets the same frame time; the
  // positions below use the same format.
  if (s.frameTime) Line("# frame-time %.9g\n", static_cast<double>(*s.frameTime));
  if (s.width > 0 && s.height > 0) Line("# window %dx%d\n", s.width, s.height);
  if (s.city) Line("# city %d\n", *s.city);
  if (s.weather) Line("# weather %d\n", *s.weather);
  if (s.background) Line("# background %d\n", *s.background);
}

SessionRecorder::~SessionRecorder() {
  Finish();
}

void SessionRecorder::Line(const char* format, ...) {
  if (!_file || _failed) return;
  va_list args;
  va_start(args, format);
  int n = std::vfprintf(_file, format, args);
  va_end(args);
  if (n < 0) {
    _failed = true;
    Log::Error("could not record the session to " + Log::Quote(_path, 200) + ": " +
               std::strerror(errno));
  }
}

bool SessionRecorder::Finish() {
  if (!_file) return false;
  if (std::fflush(_file) != 0 || std::ferror(_file) || std::fclose(_file) != 0) {
    if (!_failed)
      Log::Error("could not record the session to " + Log::Quote(_path, 200) + ": " +
                 std::strerror(errno));
    _failed = true;
  }
  // Makes the destructor's call do nothing after an explicit Finish.
  _file = nullptr;
  return !_failed;
}

void SessionRecorder::BeginFrame() {
  // Runs after the window and any script have fed this frame's input.
  const int f = _frame++;
  auto point = [](Vector2 p) {
    return std::pair{static_cast<double>(p.x), static_cast<double>(p.y)};
  };
  Vector2 p = Input::mousePosition();
  auto [x, y] = point(p);
  // A press line carries the position, so a move in the same frame needs no line of its own. The
  // release comes after either, which keeps a press and release within one frame in playing order.
  if (Input::GetMouseButtonDown(0))
    Line("%d press %.9g %.9g\n", f, x, y);
  else if (p != _position)
    Line("%d move %.9g %.9g\n", f, x, y);
  if (Input::GetMouseButtonUp(0)) Line("%d release %.9g %.9g\n", f, x, y);
  _position = p;

  // Fingers: those gone, then those new or moved.
  for (int i = 0; i < _touchCount; ++i) {
    bool still = false;
    // Fingers are matched by id, so one that only changed its place in the list is not taken for
    // lifted.
    for (int j = 0; j < Input::touchCount(); ++j) still |= Input::GetTouch(j).id == _touches[i].id;
    if (!still) Line("%d lift %lld\n", f, _touches[i].id);
  }
  for (int j = 0; j < Input::touchCount(); ++j) {
    Touch t = Input::GetTouch(j);
    bool same = false;
    for (int i = 0; i < _touchCount; ++i) same |= SameTouch(_touches[i], t);
    if (same) continue;
    auto [tx, ty] = point(t.position);
    Line("%d finger %lld %.9g %.9g\n", f, t.id, tx, ty);
  }
  // _touches has room for Input::kMaxTouches, so the copy relies on touchCount() staying within
  // that.
  _touchCount = Input::touchCount();
  for (int j = 0; j < _touchCount; ++j) _touches[j] = Input::GetTouch(j);

  if (float w = Input::mouseScrollDelta(); w != 0)
    Line("%d wheel %.9g\n", f, static_cast<double>(w));
  // Only the key going down is written, because the script runner lets a key go by itself one
  // frame later.
  for (int k = 0; k < static_cast<int>(Key::Count); ++k)
    if (Input::GetKeyDown(static_cast<Key>(k)))
      Line("%d key %s\n", f, KeyName(static_cast<Key>(k)));
}

}  // namespace rubble
