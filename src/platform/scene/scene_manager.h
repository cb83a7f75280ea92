#pragma once
#include <functional>
#include <string>
#include <vector>

namespace rubble {

// Scenes are build functions registered by name. Loading a scene (at the end
// of the frame) destroys every object not marked persistent, runs the build
// function, lets the new objects wake, then sends the scene-loaded
// notification. Class statics are untouched.
class SceneManager {
 public:
  using BuildFn = std::function<void()>;
  using LoadedFn = std::function<void(const std::string& sceneName)>;

  static void Register(const std::string& name, BuildFn build);
  // Requests a load; it happens when the engine ends the frame.
  static void LoadScene(const std::string& name);
  // Loads at once (start-up and tests).
  static bool LoadSceneNow(const std::string& name);
  static const std::string& ActiveSceneName();
  // Runs a requested load, if any. The engine calls this once per frame.
  static void ProcessPendingLoad();
  static bool HasPendingLoad();

  // Subscribers of the scene-loaded notification; safe to change while it runs.
  static int SubscribeSceneLoaded(LoadedFn fn);
  static void UnsubscribeSceneLoaded(int token);
  static void Reset();  // forget the active scene and subscribers (tests)
};

}  // namespace rubble
