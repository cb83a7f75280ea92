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

void AppendEscaped(std::string& out, std::string_view text) {
  static const char* kHex = "0123456789abcdef";
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
}

// Keeps whole UTF-8 sequences when cutting at `n` bytes.
std::size_t CutPoint(std::string_view text, std::size_t n) {
  if (n >= text.size()) return text.size();
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return n;
}

std::string OneLine(std::string_view message) {
  std::string line;
  std::size_t cut = CutPoint(message, Log::MaxLineLength);
  AppendEscaped(line, message.substr(0, cut));
  if (cut < message.size()) line += "... (" + std::to_string(message.size() - cut) + " more bytes)";
  return line;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view raw) {
  const std::string line = OneLine(raw);
  std::string_view message = line;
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

std::string Log::Quote(std::string_view text, std::size_t maxLength) {
  std::string out = "'";
  std::size_t cut = CutPoint(text, maxLength);
  AppendEscaped(out, text.substr(0, cut));
  out += "'";
  if (cut < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace rubble
