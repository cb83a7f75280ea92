#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace rubble {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;
  // Longest line written; the rest is cut and counted, so no input can flood the log.
  static constexpr std::size_t MaxLineLength = 1000;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  // Control characters become \xNN escapes, so every message stays one line.
  static void Write(LogLevel level, std::string_view message);
  // Replaces where lines go (nullptr restores standard error). Returns the old sink.
  static Sink SetSink(Sink sink);
  // Logs a message only the first time this key is seen during the run.
  static void Once(LogLevel level, const std::string& key, std::string_view message);
  // Outside text as a message shows it: in quotes, control characters escaped
  // and anything past `maxLength` bytes cut ("...", then the full size).
  static std::string Quote(std::string_view text, std::size_t maxLength = 60);
};

}  // namespace rubble
