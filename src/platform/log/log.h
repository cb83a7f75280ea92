#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace rubble {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);
  // Replaces where lines go (nullptr restores standard error). Returns the old sink.
  static Sink SetSink(Sink sink);
  // Logs a message only the first time this key is seen during the run.
  static void Once(LogLevel level, const std::string& key, std::string_view message);
};

}  // namespace rubble
