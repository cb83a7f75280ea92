/*
 * Hands each Object a slot in a shared table and recycles freed slots, with a generation count
 * that tells old handles from new ones.
 */
#include "platform/scene/object.h"

namespace rubble {

std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
  static std::vector<Slot> slots(1);  // slot 0 is never used, so index 0 means null
  return slots;
}

std::vector<uint32_t>& ObjectRegistry::FreeList() {
  static std::vector<uint32_t> list;
  return list;
}

bool ObjectRegistry::IsAlive(uint32_t index, uint32_t generation) {
  auto& slots = Slots();
  return index != 0 && index < slots.size() && slots[index].generation == generation &&
         slots[index].object != nullptr;
}

size_t ObjectRegistry::LiveCount() {
  // Leaves out the reserved slot 0 and the free ones: 10 slots with 3 free means 6 live objects.
  return Slots().size() - 1 - FreeList().size();
}

Object::Object() {
  auto& slots = ObjectRegistry::Slots();
  auto& free = ObjectRegistry::FreeList();
  if (!free.empty()) {
    _index = free.back();
    free.pop_back();
  } else {
    _index = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  }
  slots[_index].object = this;
  _generation = slots[_index].generation;
}

Object::~Object() {
  auto& slot = ObjectRegistry::Slots()[_index];
  slot.object = nullptr;
  // A handle holding slot 5, generation 1 stops matching once this makes it 2, even after a new
  // object takes slot 5.
  ++slot.generation;
  ObjectRegistry::FreeList().push_back(_index);
}

}  // namespace rubble
