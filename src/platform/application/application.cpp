/*
 * Holds the process-wide application and screen settings as plain globals behind static functions,
 * and opens web addresses. The frame loop polls the quit and pause flags and the target frame
 * rate, so a setter takes effect when the loop next reads it. The globals have no locking. An
 * address passes IsOpenableURL before it reaches either the replacement opener or the browser
 * launch.
 */
#include "platform/application/application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdint>

#include "platform/log/log.h"

extern char** environ;

namespace rubble {
namespace {
bool gQuit = false;
bool gPaused = false;
bool gFocused = true;
int gTargetFps = 60;
int gWidth = 1280, gHeight = 720;
int gSleepTimeout = -2;
std::function<bool(const std::string&)> gOpener;

bool LaunchBrowser(const std::string& url) {
  // posix_spawnp with an argument vector: the address never reaches a shell.
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid;
  // The result is an error number rather than -1 with errno. Zero means the process was started;
  // it says nothing about whether a page opened.
  int rc =
      posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
  if (rc != 0) {
    Log::Warning("could not start a web browser (xdg-open)");
    return false;
  }
  // Reap it without blocking the game loop for long.
  int status;
  waitpid(pid, &status, WNOHANG);
  return true;
}
}  // namespace

void Application::Quit() {
  gQuit = true;
}
bool Application::IsQuitRequested() {
  return gQuit;
}
// The quit request stays set until this is called, and Engine::Run and RunFrames return at once
// while it is set.
void Application::ClearQuit() {
  gQuit = false;
}
int Application::TargetFrameRate() {
  return gTargetFps;
}
// Any value is accepted; Engine::Run does not pace frames when it is 0 or less.
void Application::SetTargetFrameRate(int fps) {
  gTargetFps = fps;
}
bool Application::IsPaused() {
  return gPaused;
}
void Application::SetPaused(bool paused) {
  gPaused = paused;
}
bool Application::IsFocused() {
  return gFocused;
}
void Application::SetFocused(bool focused) {
  gFocused = focused;
}

bool Application::IsOpenableURL(const std::string& url) {
  auto starts = [&](const char* p) {
    std::string s(p);
    if (url.size() <= s.size()) return false;
    for (size_t i = 0; i < s.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != s[i]) return false;
    return true;
  };
  if (!starts("http://") && !starts("https://")) return false;
  // No spaces and no control characters: the C0 and C1 controls, and the
  // invisible ones that reorder or break what the player reads (the
  // bidirectional marks, embeddings, overrides and isolates; line and
  // paragraph separators). Bytes that are not UTF-8 are refused as well.
  for (size_t i = 0; i < url.size();) {
    auto c = static_cast<unsigned char>(url[i]);
    if (c < 0x80) {
      if (c < 0x21 || c == 0x7F) return false;
      ++i;
      continue;
    }
    // The lead byte gives the sequence length, and 0 marks a byte that cannot start one. For E2 80
    // AE, n is 3, the lead contributes 2, and the loop below builds 0x80 and then 0x202E, an
    // override that is refused.
    size_t n = (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > url.size()) return false;
    uint32_t cp = c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
      auto b = static_cast<unsigned char>(url[i + k]);
      if ((b & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (b & 0x3F);
    }
    // Smallest code point that needs n bytes, indexed by n. It rejects overlong forms: C0 AF
    // decodes to 0x2F, below 0x80, so a plain character cannot hide in a longer encoding.
    // Surrogates are refused too.
    static constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    if ((cp >= 0x80 && cp <= 0x9F) || cp == 0x061C || cp == 0x200E || cp == 0x200F ||
        (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069) || cp == 0x2028 ||
        cp == 0x2029)
      return false;
    i += n;
  }
  return true;
}

bool Application::OpenURL(const std::string& url) {
  if (!IsOpenableURL(url)) {
    Log::Warning("refused to open a web address that is not http or https");
    return false;
  }
  if (gOpener) return gOpener(url);
  return LaunchBrowser(url);
}

void Application::SetURLOpener(std::function<bool(const std::string&)> opener) {
  // An empty function brings the browser launch back, as OpenURL tests for one.
  gOpener = std::move(opener);
}

int Screen::width() {
  return gWidth;
}
int Screen::height() {
  return gHeight;
}
void Screen::SetSize(int w, int h) {
  // Sizes are kept at 1 or more, so code dividing by width or height does not divide by zero.
  gWidth = w > 0 ? w : 1;
  gHeight = h > 0 ? h : 1;
}
int Screen::sleepTimeout() {
  return gSleepTimeout;
}
void Screen::SetSleepTimeout(int seconds) {
  gSleepTimeout = seconds;
}

}  // namespace rubble
