#pragma once
#include <type_traits>

#include "platform/scene/object.h"

namespace rubble {

// Weak handle to a scene object or component: slot index plus generation.
// Reads as null once the object has been freed (at the end of the frame in
// which it was destroyed). Store Refs, never raw pointers.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Set(p); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) {
    Set(o.Get());
  }

  T* Get() const { return _ptr && ObjectRegistry::IsAlive(_index, _generation) ? _ptr : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  void Reset() { _ptr = nullptr; }

 private:
  void Set(T* p) {
    _ptr = p;
    if (p) {
      const Object* o = p;
      _index = o->InstanceIndex();
      _generation = o->InstanceGeneration();
    }
  }
  T* _ptr = nullptr;
  uint32_t _index = 0;
  uint32_t _generation = 0;
};

}  // namespace rubble
