#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace rubble {

// Every scene object and component is an Object with a slot in the one
// registry. A slot's generation changes when its object is freed, so weak
// handles (Ref<T>) to a freed object read as null from then on.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t InstanceIndex() const { return _index; }
  uint32_t InstanceGeneration() const { return _generation; }
  // True from the destroy request until the end of the frame, when it is freed.
  bool IsDestroying() const { return _destroying; }

 protected:
  bool _destroying = false;

 private:
  friend class SceneGraph;
  uint32_t _index;
  uint32_t _generation;
};

class ObjectRegistry {
 public:
  static bool IsAlive(uint32_t index, uint32_t generation);
  static size_t LiveCount();

 private:
  friend class Object;
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  static std::vector<Slot>& Slots();
  static std::vector<uint32_t>& FreeList();
};

}  // namespace rubble
