#pragma once
#include <memory>
#include <string>

#include "app/command_line.h"

namespace rubble {

class Engine;
class PreferenceStore;
class Window;

// Sets up the engine and its systems from the command line, loads the main
// scene and runs the frame loop.
class GameApp {
 public:
  explicit GameApp(const CommandLine& cl);
  ~GameApp();
  int Run();
  static const char* Version();

 private:
  void ApplySessionSettings();
  CommandLine _cl;
  std::string _scriptText;
  int _scriptRead = 0;  // a FileRead value
  bool _paced = false;  // a recording steps exactly yet plays in real time
  std::unique_ptr<PreferenceStore> _prefs;
  std::unique_ptr<Engine> _engine;
  std::shared_ptr<Window> _window;
  std::string _windowError;
  int _trimSubscription = 0;
};

}  // namespace rubble
