#include "platform/application/application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>

#include "platform/log/log.h"

extern char** environ;

namespace rubble {
namespace {
bool gQuit = false;
bool gPaused = false;
int gTargetFps = 60;
int gWidth = 1280, gHeight = 720;
int gSleepTimeout = -2;
std::function<bool(const std::string&)> gOpener;

bool LaunchBrowser(const std::string& url) {
  // posix_spawnp with an argument vector: the address never reaches a shell.
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid;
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
void Application::ClearQuit() {
  gQuit = false;
}
int Application::TargetFrameRate() {
  return gTargetFps;
}
void Application::SetTargetFrameRate(int fps) {
  gTargetFps = fps;
}
bool Application::IsPaused() {
  return gPaused;
}
void Application::SetPaused(bool paused) {
  gPaused = paused;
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
  for (unsigned char c : url)
    if (c < 0x21 || c == 0x7F) return false;  // no spaces or control characters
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
  gOpener = std::move(opener);
}

int Screen::width() {
  return gWidth;
}
int Screen::height() {
  return gHeight;
}
void Screen::SetSize(int w, int h) {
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
