/*
 * Keeps one process-wide table from method names to invokers and tries them on a single behaviour,
 * on an object's behaviours or across the scene.
 */
#include "platform/scene/method_registry.h"

#include <map>

#include "platform/scene/scene_graph.h"

namespace rubble {
namespace {
std::multimap<std::string, MethodRegistry::Invoker>& Table() {
  // Built on first use, so classes can register during static initialisation in whatever order
  // that runs.
  static std::multimap<std::string, MethodRegistry::Invoker> table;
  return table;
}
}  // namespace

void MethodRegistry::Add(const std::string& name, Invoker invoker) {
  Table().emplace(name, std::move(invoker));
}

bool MethodRegistry::Call(Behaviour* target, const std::string& name, std::optional<int> arg) {
  if (!target) return false;
  auto [lo, hi] = Table().equal_range(name);
  // Classes may share a name. Invokers are tried in registration order and the first whose cast
  // fits ends the search, so a base class registered before its derived class wins.
  for (auto it = lo; it != hi; ++it)
    if (it->second(target, arg)) return true;
  return false;
}

int MethodRegistry::CallOnObject(SceneObject* object, const std::string& name,
                                 std::optional<int> arg) {
  if (!object) return 0;
  std::vector<Behaviour*> behaviours;
  object->GetComponents(behaviours);
  int called = 0;
  for (Behaviour* b : behaviours) called += Call(b, name, arg) ? 1 : 0;
  return called;
}

bool MethodRegistry::CallInScene(const std::string& name, std::optional<int> arg) {
  for (Behaviour* b : SceneGraph::Current().FindObjectsOfType<Behaviour>())
    if (b->IsActiveAndEnabled() && Call(b, name, arg)) return true;
  return false;
}

}  // namespace rubble
