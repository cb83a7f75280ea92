#pragma once
#include <optional>
#include <string>
#include <vector>

#include "city/debris_collisions.h"

namespace rubble {

// Everything the command line can set. Parse() fills it or explains the error.
struct CommandLine {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool offscreen = false;
  int frames = 0;     // 0: run until quit
  float fixedDt = 0;  // 0: real time
  std::optional<uint32_t> seed;
  std::string configDir;
  int width = 0, height = 0;
  std::optional<bool> fullscreen;
  std::string screenshotFile;
  int screenshotFrame = -1;
  std::string scriptFile;
  std::string statsFile;
  std::string recordFile;
  std::string iconDir;  // --write-icons: write the desktop icons there and exit
  bool summary = false;
  bool soundLevels = false;  // --sound-levels: print every sound's level and exit
  std::optional<int> city;   // a city value (0, 3, 6, 9, 12)
  bool shatterAll = false;
  bool noMerge = false;
  // Stored as the player's setting before the game starts.
  std::optional<DebrisCollisions::Mode> debrisCollisions;

  // Returns an error message, or an empty string when the arguments are fine.
  std::string Parse(const std::vector<std::string>& args);
  static std::string Usage();
};

}  // namespace rubble
