#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"

namespace rubble {

// Public methods of behaviours by name, for the things that call methods by
// name: animation events, UI controls wired in content, and scripted runs
// ("call RestartLevel 9"). A class registers its callable methods once:
//   RegisterMethod<Menu>("OnWeatherSelect", &Menu::OnWeatherSelect);
// Methods take no argument or one integer.
class MethodRegistry {
 public:
  using Invoker = std::function<bool(Behaviour*, std::optional<int>)>;

  template <class T>
  static void Register(const std::string& name, void (T::*method)()) {
    Add(name, [method](Behaviour* b, std::optional<int>) {
      auto* t = dynamic_cast<T*>(b);
      if (!t) return false;
      (t->*method)();
      return true;
    });
  }
  template <class T>
  static void Register(const std::string& name, void (T::*method)(int)) {
    Add(name, [method](Behaviour* b, std::optional<int> arg) {
      auto* t = dynamic_cast<T*>(b);
      if (!t) return false;
      (t->*method)(arg.value_or(0));
      return true;
    });
  }
  template <class T>
  static void Register(const std::string& name, void (T::*method)(bool)) {
    Add(name, [method](Behaviour* b, std::optional<int> arg) {
      auto* t = dynamic_cast<T*>(b);
      if (!t) return false;
      (t->*method)(arg.value_or(0) != 0);
      return true;
    });
  }

  // Calls the named method on `target` if its class registered one.
  static bool Call(Behaviour* target, const std::string& name, std::optional<int> arg = {});
  // Calls it on every behaviour of the object that has it; returns how many.
  static int CallOnObject(class SceneObject* object, const std::string& name,
                          std::optional<int> arg = {});
  // Calls it on the first live behaviour in the scene that has it.
  static bool CallInScene(const std::string& name, std::optional<int> arg = {});

 private:
  static void Add(const std::string& name, Invoker invoker);
};

}  // namespace rubble
