#pragma once
#include <deque>
#include <vector>

namespace rubble::physics_detail {

// Records at fixed addresses (Bullet and the engine point at them): a slot
// given back is taken again before the pool grows. Taking does not reset a
// reused slot; the owner clears it as it gives it back, or as it takes it.
template <class T>
class SlotPool {
 public:
  T* Take() {
    if (_free.empty()) return &_slots.emplace_back();
    T* slot = _free.back();
    _free.pop_back();
    return slot;
  }
  void Give(T* slot) { _free.push_back(slot); }
  // Every slot, in use or not.
  auto begin() { return _slots.begin(); }
  auto end() { return _slots.end(); }

 private:
  std::deque<T> _slots;
  std::vector<T*> _free;
};

}  // namespace rubble::physics_detail
