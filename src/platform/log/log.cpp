/*
 * Shapes messages into bounded single lines and passes them to the installed sink or, without one,
 * to standard error. The level shortcuts and Once all end in Write, which escapes and cuts the
 * text before choosing where it goes, so a sink gets the finished line without the level prefix.
 * The sink and the set of seen keys last for the whole run.
 */
#include "platform/log/log.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace rubble {
namespace {
// Built on first use, so logging also works from the constructor of another static object.
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
std::mutex& OnceMutex() {
  static std::mutex m;
  return m;
}

// Appends `text` with control characters as \xNN, at most `budget` characters
// of it, never half a UTF-8 sequence. Returns how many bytes of `text` went in.
std::size_t AppendEscaped(std::string& out, std::string_view text, std::size_t budget) {
  static const char* kHex = "0123456789abcdef";
  std::size_t used = 0, i = 0;
  for (; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    bool escape = c < 0x20 || c == 0x7F;
    std::size_t width = escape ? 4 : 1;
    // An escape goes in whole or not at all: with 3 characters of budget left, a newline needs 4
    // and ends the loop.
    if (used + width > budget) break;
    used += width;
    if (escape) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += text[i];
    }
  }
  // Here text[i] is the first byte left out. If two bytes of a three-byte character went in, it is
  // the third byte, so the loop steps back twice and stops on the lead byte.
  if (i < text.size())  // cut: drop a sequence left incomplete (its bytes went in one each)
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) {
      --i;
      out.pop_back();
    }
  return i;
}

std::string OneLine(std::string_view message) {
  std::string line;
  std::size_t taken = AppendEscaped(line, message, Log::MaxLineLength);
  // The note comes on top of the limit: 1200 plain bytes become 1000 characters and "... (200 more
  // bytes)".
  if (taken < message.size())
    line += "... (" + std::to_string(message.size() - taken) + " more bytes)";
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
    // insert reports whether the key was new. The lock ends with this block, so a sink that calls
    // Once itself does not deadlock.
    if (!seen.insert(key).second) return;
  }
  Write(level, message);
}

std::string Log::Quote(std::string_view text, std::size_t maxLength) {
  std::string out = "'";
  std::size_t taken = AppendEscaped(out, text, maxLength);
  out += "'";
  if (taken < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace rubble
