#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"
#include "platform/application.h"
#include "platform/input.h"
#include "platform/scene.h"

namespace rubble::test {

// Plays the real game with `script` in `dir` for `frames` frames of 1/60 s
// (headless or offscreen by `mode`), then leaves input as it found it.
// Returns the game's exit code.
inline int RunGame(const std::filesystem::path& dir, const std::string& script, int frames,
                   const char* mode, std::vector<std::string> extra) {
  auto scriptPath = dir / "run.script";
  std::ofstream(scriptPath) << script;
  std::vector<std::string> args = {
      mode,           "--fixed-dt", "0.0166667", "--frames",         std::to_string(frames),
      "--config-dir", dir.string(), "--script",  scriptPath.string()};
  args.insert(args.end(), extra.begin(), extra.end());
  CommandLine cl;
  EXPECT_EQ(cl.Parse(args), "");
  Application::ClearQuit();
  Statics::ResetAll();  // each run starts afresh, as a new game would
  int rc;
  {
    GameApp app(cl);
    rc = app.Run();
  }
  Input::SetInjected(false);
  Input::Reset();
  return rc;
}

}  // namespace rubble::test
