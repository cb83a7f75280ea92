/*
 * Parses the command line and chooses between the one-shot modes and the game. The checks run in
 * order and the first that applies ends the process, so a GameApp is created and run only when
 * none does. A bad command line exits with 2, icons that cannot be written with 4.
 */
#include <cstdio>

#include "app/command_line.h"
#include "app/game_app.h"
#include "content/sounds/sound_levels.h"
#include "content/ui/app_icon.h"

int main(int argc, char** argv) {
  rubble::CommandLine cl;
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error = cl.Parse(args);
  if (!error.empty()) {
    std::fprintf(stderr, "rubble: %s\n%s", error.c_str(), rubble::CommandLine::Usage().c_str());
    return 2;
  }
  if (cl.help) {
    std::fputs(rubble::CommandLine::Usage().c_str(), stdout);
    return 0;
  }
  if (!cl.iconDir.empty()) {
    std::string why;
    if (rubble::WriteAppIcons(cl.iconDir, RUBBLE_APP_ID, why)) return 0;
    std::fprintf(stderr, "rubble: %s\n", why.c_str());
    return 4;
  }
  if (cl.soundLevels) {
    std::fputs(rubble::SoundLevelsTable(rubble::MeasureSoundLevels()).c_str(), stdout);
    return 0;
  }
  if (cl.version) {
    std::printf("Rubble %s\n", rubble::GameApp::Version());
    return 0;
  }
  return rubble::GameApp(cl).Run();
}
