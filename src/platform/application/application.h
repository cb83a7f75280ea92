#pragma once
#include <functional>
#include <string>

namespace rubble {

class Application {
 public:
  static void Quit();
  static bool IsQuitRequested();
  static void ClearQuit();
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
  // Paused while minimised or in the background: the frame loop idles.
  static bool IsPaused();
  static void SetPaused(bool paused);
  // Whether the window has the keyboard and pointer (true without a window).
  static bool IsFocused();
  static void SetFocused(bool focused);
  // Opens an http or https address in the user's browser, without a shell.
  // Anything else (other schemes, control characters, empty) is refused.
  static bool OpenURL(const std::string& url);
  static bool IsOpenableURL(const std::string& url);
  // Replaces the browser launch (tests).
  static void SetURLOpener(std::function<bool(const std::string&)> opener);
};

class Screen {
 public:
  static int width();
  static int height();
  static void SetSize(int width, int height);
  // -1: the display never dims while the game runs.
  static int sleepTimeout();
  static void SetSleepTimeout(int seconds);
  static constexpr int NeverSleep = -1;
};

}  // namespace rubble
