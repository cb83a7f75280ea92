/*
 * Keeps scene builders, the active name, one pending request and the subscribers in a single
 * shared State reached through S(). LoadScene only records a request, and ProcessPendingLoad later
 * hands it to LoadSceneNow. That call clears the old objects and per-scene statics, runs the
 * builder, then tells the subscribers.
 */
#include "platform/scene/scene_manager.h"

#include <map>

#include "platform/log/log.h"
#include "platform/scene/scene_graph.h"
#include "platform/scene/statics.h"

namespace rubble {
namespace {
struct State {
  std::map<std::string, SceneManager::BuildFn> scenes;
  std::string active;
  std::string pending;
  bool hasPending = false;
  std::vector<std::pair<int, SceneManager::LoadedFn>> subscribers;
  int nextToken = 1;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void SceneManager::Register(const std::string& name, BuildFn build) {
  S().scenes[name] = std::move(build);
}

void SceneManager::LoadScene(const std::string& name) {
  // One slot: a second request before the load replaces the first.
  S().pending = name;
  S().hasPending = true;
}

bool SceneManager::HasPendingLoad() {
  return S().hasPending;
}

const std::string& SceneManager::ActiveSceneName() {
  return S().active;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
  auto it = S().scenes.find(name);
  if (it == S().scenes.end()) {
    Log::Error("no scene named '" + name + "'; the current scene stays");
    return false;
  }
  auto& graph = SceneGraph::Current();
  graph.DestroyAllButPersistent();
  Statics::ResetScene();
  // Set before the builder runs, so code inside it already sees the new name.
  S().active = name;
  {
    SceneGraph::CreationScope scope;
    it->second();
  }
  // Copy: subscribers may unsubscribe (or subscribe) while being told.
  auto subscribers = S().subscribers;
  // A subscriber removed by an earlier callback is skipped; one added meanwhile waits for the next
  // load.
  for (auto& [token, fn] : subscribers) {
    bool still = false;
    for (auto& [t, f] : S().subscribers) still |= t == token;
    if (still) fn(name);
  }
  return true;
}

void SceneManager::ProcessPendingLoad() {
  if (!S().hasPending) return;
  // Cleared first, so a request made during the load stays set for the next call.
  S().hasPending = false;
  LoadSceneNow(S().pending);
}

int SceneManager::SubscribeSceneLoaded(LoadedFn fn) {
  int token = S().nextToken++;
  S().subscribers.emplace_back(token, std::move(fn));
  return token;
}

void SceneManager::UnsubscribeSceneLoaded(int token) {
  auto& subs = S().subscribers;
  for (auto it = subs.begin(); it != subs.end(); ++it)
    if (it->first == token) {
      subs.erase(it);
      return;
    }
}

// Registered scenes and the token counter survive, so old tokens are not handed out again.
void SceneManager::Reset() {
  S().active.clear();
  S().hasPending = false;
  S().subscribers.clear();
}

}  // namespace rubble
