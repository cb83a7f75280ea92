/*
 * Turns a list of arguments into the fields of a CommandLine and reports the first bad one as a
 * message. Parse walks the list by index; an option that takes a value pulls in the next argument,
 * has it converted as a whole string, and checks its range before the run relies on it. The list
 * must not include the program's name, which would be refused as an unknown option. Fields set
 * before an error keep their values, so a caller has to check the returned message first. The
 * usage text is written by hand, so a new option needs a branch in Parse and a line there.
 */
#include "app/command_line.h"

#include <charconv>
#include <cstdlib>

#include "platform/log.h"

namespace rubble {
namespace {
// It also fits a 32-bit int, so the casts to int in Parse lose nothing.
constexpr long long kMaxCount = 1000000000;  // frames, pixels: anything larger is a typo
// True only if the whole string is a number: from_chars fails on an empty string, a leading space
// or plus sign, and a value too big for long long, and the end check refuses "12x". In that last
// case out has already been set to 12, so callers must not use it after a false result.
bool ToInt(const std::string& s, long long& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
// The test for an empty string is needed because strtof then stops at the start, which is also the
// end. strtof also accepts "nan" and "inf", so the caller has to check the range.
bool ToFloat(const std::string& s, float& out) {
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  return !s.empty() && end == s.c_str() + s.size();
}
}  // namespace

std::string CommandLine::Usage() {
  return "Usage: rubble [options]\n"
         "  --help                 show this help and exit\n"
         "  --version              show the version and exit\n"
         "  --headless             run without a window (nothing is drawn)\n"
         "  --offscreen            draw with the real renderer without a display\n"
         "  --width N, --height N  window size in pixels (default 1280x720)\n"
         "  --fullscreen           start in borderless fullscreen\n"
         "  --windowed             start in a window\n"
         "  --frames N             stop after N frames\n"
         "  --fixed-dt SECONDS     step every frame by exactly this time\n"
         "  --seed N               use N wherever the game would seed from the clock\n"
         "  --config-dir DIR       keep preferences and saves in DIR\n"
         "  --screenshot FILE@N    save a PNG of frame N\n"
         "  --script FILE          play scripted pointer and menu actions\n"
         "  --stats FILE           write per-frame timings and counts as CSV\n"
         "  --record FILE          write the session as a script that --script plays back\n"
         "  --write-icons DIR      write the desktop icons (PNG, 48 to 512) into DIR and exit\n"
         "  --sound-levels         print the peak and RMS of every sound as it reaches the\n"
         "                         speakers, played alone, and exit\n"
         "  --summary              print a table of those figures at exit (and, with no\n"
         "                         sound device, the peak, RMS and full-scale samples)\n"
         "  --city N               start in city value N (0, 3, 6, 9 or 12)\n"
         "  --shatter-all          shatter every storey block once the city stands\n"
         "  --no-merge             switch off the merging of resting rubble\n"
         "  --debris-collisions M  which pieces collide with each other (and keep it):\n"
         "                         automatic, all, large or world\n"
         "Exit status: 0 done, 1 no window or scene, 2 bad options or script,\n"
         "3 a script line failed, 4 a screenshot or stats file could not be written.\n";
}

// Options may repeat, and the last one wins, except for --screenshot. Parsing goes on after
// --help, so a bad argument behind it is still an error.
std::string CommandLine::Parse(const std::vector<std::string>& args) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An option's value is the next argument, unless that is an option
    // itself ("--script --config-dir X" lacks the script). A file whose name
    // starts with "--" is still reachable as "./--name".
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
      // Moving i on keeps the loop from reading the value as an option. A single dash is let
      // through, so "--frames -5" gets as far as the number check and is refused there.
      out = args[++i];
      return true;
    };
    std::string v;
    long long n = 0;
    if (a == "--help" || a == "-h") {
      help = true;
    } else if (a == "--version") {
      version = true;
    } else if (a == "--headless") {
      headless = true;
    } else if (a == "--offscreen") {
      offscreen = true;
    } else if (a == "--fullscreen") {
      fullscreen = true;
    } else if (a == "--windowed") {
      // Stores false rather than leaving the field unset: GameApp falls back to the saved
      // fullscreen preference only when neither option was given.
      fullscreen = false;
    } else if (a == "--frames" || a == "--width" || a == "--height" || a == "--seed") {
      // A seed may use all 32 bits, while the other three stop at kMaxCount: 2000000000 is a valid
      // seed but not a valid width. The order matters, as n means nothing until ToInt has
      // succeeded.
      if (!value(v) || !ToInt(v, n) || n < 0 || (a == "--seed" && n > 0xFFFFFFFFLL) ||
          (a != "--seed" && n > kMaxCount))
        return a + (a == "--seed" ? " needs a whole number from 0 to 4294967295"
                                  : " needs a whole number from 0 to 1000000000");
      if (a == "--frames") frames = static_cast<int>(n);
      if (a == "--width") width = static_cast<int>(n);
      if (a == "--height") height = static_cast<int>(n);
      if (a == "--seed") seed = static_cast<uint32_t>(n);
    } else if (a == "--fixed-dt") {
      // Written as !(fixedDt > 0) so that NaN is refused too; fixedDt <= 0 would let it pass. Zero
      // is refused because it stands for real time in this field. The value goes straight into the
      // field, so a refused one stays there.
      if (!value(v) || !ToFloat(v, fixedDt) || !(fixedDt > 0) || fixedDt > 1)
        return "--fixed-dt needs a time in seconds between 0 and 1";
    } else if (a == "--summary") {
      summary = true;
    } else if (a == "--sound-levels") {
      soundLevels = true;
    } else if (a == "--shatter-all") {
      shatterAll = true;
    } else if (a == "--no-merge") {
      noMerge = true;
    } else if (a == "--debris-collisions") {
      // A missing value and an unknown word both end as nullopt, so one check covers them.
      debrisCollisions = value(v) ? DebrisCollisions::Parse(v) : std::nullopt;
      if (!debrisCollisions) return "--debris-collisions needs automatic, all, large or world";
    } else if (a == "--script" || a == "--stats" || a == "--record") {
      // An empty name is refused because an empty field means that the option was not given.
      if (!value(v) || v.empty()) return a + " needs a file";
      (a == "--script" ? scriptFile : a == "--stats" ? statsFile : recordFile) = v;
    } else if (a == "--city") {
      if (!value(v) || !ToInt(v, n) || n < 0 || n > 14)
        return "--city needs a city value from 0 to 14";
      city = static_cast<int>(n);
    } else if (a == "--write-icons") {
      if (!value(iconDir) || iconDir.empty()) return "--write-icons needs a directory";
    } else if (a == "--config-dir") {
      if (!value(configDir) || configDir.empty()) return "--config-dir needs a directory";
    } else if (a == "--screenshot") {
      if (!value(v)) return "--screenshot needs FILE@FRAME";
      // One picture a run; a script's screenshot lines take as many as wanted.
      if (!screenshotFile.empty())
        return "--screenshot is given once; a --script can take more pictures";
      auto at = v.rfind('@');
      if (at == std::string::npos || at == 0 || !ToInt(v.substr(at + 1), n) || n < 0 ||
          n > kMaxCount)
        return "--screenshot needs FILE@FRAME with a frame from 0 to 1000000000";
      screenshotFile = v.substr(0, at);
      screenshotFrame = static_cast<int>(n);
    } else {
      // The argument can be long or hold line breaks, and the fuzz target aborts on a message of
      // more than one line or over 200 characters, so it is not added raw.
      return "unknown option " + Log::Quote(a);
    }
  }
  return "";
}

}  // namespace rubble
