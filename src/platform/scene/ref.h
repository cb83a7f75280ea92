#pragma once
#include <type_traits>

#include "platform/scene/object.h"

namespace rubble {

// Weak handle to a scene object or component: slot index plus generation.
// Reads as null once the object has been freed (at the end of the frame in
// which it was destroyed). Store Refs, never raw pointers.
//
// T may also be an interface that a component implements (a class with
// virtual functions that is not itself an Object): the handle then follows
// the component behind it. Lower folders hold higher ones this way.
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
      const Object* o = AsObject(p);
      if (!o) {  // an interface not implemented by a scene object or component
        _ptr = nullptr;
        return;
      }
      _index = o->InstanceIndex();
      _generation = o->InstanceGeneration();
    }
  }
  static const Object* AsObject(T* p) {
    if constexpr (std::is_convertible_v<T*, const Object*>)
      return p;
    else
      return dynamic_cast<const Object*>(p);
  }
  T* _ptr = nullptr;
  uint32_t _index = 0;
  uint32_t _generation = 0;
};

}  // namespace rubble
