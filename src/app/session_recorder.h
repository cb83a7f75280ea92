#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/application/engine_system.h"
#include "platform/input/input.h"

namespace rubble {

// What a replay needs besides the player's input; written at the top of a
// recording as comment lines, which the script reader passes over and the
// game reads back (`ReadSessionSettings`).
struct SessionSettings {
  std::optional<uint32_t> seed;
  std::optional<float> frameTime;
  int width = 0, height = 0;
  std::optional<int> city, weather, background;
};

// Reads the "# seed N", "# frame-time S", "# window WxH", "# city N",
// "# weather N" and "# background N" lines of a recorded session.
SessionSettings ReadSessionSettings(const std::string& script);

// Writes the player's session (--record FILE) as a script that `--script`
// plays back: every pointer press, move and release, finger, wheel notch and
// key, by frame, after the settings a replay needs. Streamed as it goes, so
// a run cut short keeps what it had; every write is checked.
class SessionRecorder final : public EngineSystem {
 public:
  SessionRecorder(const std::string& path, const SessionSettings& settings);
  ~SessionRecorder() override;
  void BeginFrame() override;
  bool ok() const { return _file != nullptr && !_failed; }
  // Flushes and closes; false (after one line saying why) if anything failed.
  bool Finish();

 private:
  void Line(const char* format, ...);
  std::string _path;
  std::FILE* _file = nullptr;
  bool _failed = false;
  int _frame = 0;
  Vector2 _position{-1, -1};
  std::array<Touch, Input::kMaxTouches> _touches{};
  int _touchCount = 0;
};

}  // namespace rubble
