#include <gtest/gtest.h>

#include "platform/log.h"

namespace rubble {
namespace {

std::string LoggedLine(std::string_view message) {
  std::string line;
  auto old = Log::SetSink([&](LogLevel, std::string_view m) { line = m; });
  Log::Warning(message);
  Log::SetSink(old);
  return line;
}

TEST(Log, AHugeMessageIsCutAndCounted) {
  const std::string huge(10 * 1024 * 1024, 'w');
  std::string line = LoggedLine("no weapon button for '" + huge + "'");
  EXPECT_LT(line.size(), Log::MaxLineLength + 40);
  EXPECT_NE(line.find("more bytes"), std::string::npos) << line.substr(line.size() - 40);
}

TEST(Log, ControlCharactersCannotStartANewLineOrMoveTheTerminal) {
  EXPECT_EQ(LoggedLine("a\nb\r\x1b[2Jc\x7f"), "a\\x0ab\\x0d\\x1b[2Jc\\x7f");
  EXPECT_EQ(LoggedLine("é 漢"), "é 漢");  // text outside ASCII stays as it is
}

TEST(Log, QuoteShowsOutsideTextShortAndOnOneLine) {
  EXPECT_EQ(Log::Quote("Bomb"), "'Bomb'");
  EXPECT_EQ(Log::Quote("a\tb"), "'a\\x09b'");
  EXPECT_EQ(Log::Quote(std::string(100, 'x'), 8), "'xxxxxxxx'... (100 bytes)");
  // A cut never splits a UTF-8 sequence, and escapes count at their shown width.
  EXPECT_EQ(Log::Quote("ab\xc3\xa9", 3), "'ab'... (4 bytes)");
  EXPECT_EQ(Log::Quote(std::string(50, '\x12'), 10), "'\\x12\\x12'... (50 bytes)");
}

}  // namespace
}  // namespace rubble
