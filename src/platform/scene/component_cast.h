#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/scene/component.h"

namespace rubble {

namespace scene_detail {

// What one wanted type is to each concrete component class seen so far: the
// offset from the Component inside an object of that class to its T part,
// or "not a T". Classes are told apart by their type_info, found through the
// object's vtable; the answer for a class is asked of dynamic_cast once.
class CastTable {
 public:
  static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;

  // The offset for `type`, or false when the class has not been seen yet.
  bool Find(const std::type_info* type, std::ptrdiff_t& offset) const {
    if (_slots.empty()) return false;
    for (size_t i = Hash(type);; i = (i + 1) & (_slots.size() - 1)) {
      const Slot& s = _slots[i];
      if (s.type == type) {
        offset = s.offset;
        return true;
      }
      if (!s.type) return false;
    }
  }
  void Add(const std::type_info* type, std::ptrdiff_t offset);

 private:
  struct Slot {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
  };
  size_t Hash(const std::type_info* type) const {
    auto v = reinterpret_cast<uintptr_t>(type);
    return static_cast<size_t>((v >> 4) ^ (v >> 12)) & (_slots.size() - 1);
  }
  std::vector<Slot> _slots;
  size_t _used = 0;
};

}  // namespace scene_detail

// dynamic_cast<T*>(c) for components, remembered per concrete class, so the
// lookups that run every frame (GetComponent, event and contact delivery)
// do not walk the type hierarchy each time. Main thread only, like the scene.
template <class T>
T* ComponentCast(Component* c) {
  if constexpr (std::is_base_of_v<T, Component>) {
    return c;
  } else {
    if (!c) return nullptr;
    static scene_detail::CastTable table;
    const std::type_info* type = &typeid(*c);
    std::ptrdiff_t offset;
    if (!table.Find(type, offset)) {
      T* t = dynamic_cast<T*>(c);
      offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c)
                 : scene_detail::CastTable::kNotA;
      table.Add(type, offset);
    }
    if (offset == scene_detail::CastTable::kNotA) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
  }
}

template <class T>
const T* ComponentCast(const Component* c) {
  return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace rubble
