#include "platform/log/log.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace rubble {
namespace {
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
std::mutex& OnceMutex() {
  static std::mutex m;
  return m;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  if (auto& sink = CurrentSink()) {
    sink(level, message);
    return;
  }
  const char* prefix = level == LogLevel::Info      ? ""
                       : level == LogLevel::Warning ? "warning: "
                                                    : "error: ";
  std::fprintf(stderr, "rubble: %s%.*s\n", prefix, static_cast<int>(message.size()),
               message.data());
}

void Log::Info(std::string_view m) {
  Write(LogLevel::Info, m);
}
void Log::Warning(std::string_view m) {
  Write(LogLevel::Warning, m);
}
void Log::Error(std::string_view m) {
  Write(LogLevel::Error, m);
}

Log::Sink Log::SetSink(Sink sink) {
  Sink old = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return old;
}

void Log::Once(LogLevel level, const std::string& key, std::string_view message) {
  static std::set<std::string> seen;
  {
    std::lock_guard lock(OnceMutex());
    if (!seen.insert(key).second) return;
  }
  Write(level, message);
}

}  // namespace rubble
