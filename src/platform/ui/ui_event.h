#pragma once
#include <functional>
#include <vector>

namespace rubble {

// A list of callbacks, as a button's click or the colour picker's change.
// A listener added during an invocation is first called by the next one;
// removing all listeners during an invocation stops it there.
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  void AddListener(Listener l) { _listeners.push_back(std::move(l)); }
  void RemoveAllListeners() { _listeners.clear(); }
  size_t listenerCount() const { return _listeners.size(); }
  void Invoke(Args... args) {
    size_t n = _listeners.size();
    for (size_t i = 0; i < n && i < _listeners.size(); ++i) {
      Listener l = _listeners[i];  // the list may change inside the call
      l(args...);
    }
  }

 private:
  std::vector<Listener> _listeners;
};

}  // namespace rubble
