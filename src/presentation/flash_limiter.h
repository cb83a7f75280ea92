#pragma once

namespace rubble {

// Keeps bright full-screen flashes (lightning) from strobing for players who
// ask for fewer: with `_reduceFlashes` on, at most kMaxFlashesPerSecond
// flashes start within any one second of game time and the others are
// skipped (the strike still happens, the sky and light stay as they are).
// The settings page sets the switch; it is off by default and lasts the run.
class FlashLimiter {
 public:
  static bool _reduceFlashes;
  static constexpr int kMaxFlashesPerSecond = 3;

  // Whether a flash may start now; a flash that may is counted.
  static bool TryFlash();

 private:
  static double _recent[kMaxFlashesPerSecond];  // start times, oldest overwritten
  static int _next;
  static int _count;
  static const bool kStatics;
};

}  // namespace rubble
