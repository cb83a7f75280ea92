#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/ref.h"

namespace rubble {
class Collider;
}

namespace rubble::physics_detail {

struct ColliderState;

// A pair of colliders in contact (or overlapping, for triggers), kept from
// step to step to tell contact begin, stay and end apart.
struct ContactPair {
  uint64_t key = 0;            // lower collider id in the high half; 0 marks a free slot
  ColliderState* a = nullptr;  // the collider with the lower id
  ColliderState* b = nullptr;
  uint32_t idA = 0, idB = 0;
  Ref<Collider> refA, refB;  // for the end event, even after A or B left the world
  uint32_t seenStep = 0;
  int event = -1;  // index of this step's event, -1 when none
  bool trigger = false;
};

// Open-addressing hash table of contact pairs keyed by the two collider ids.
// It grows when half full and otherwise never allocates.
class PairTable {
 public:
  PairTable();
  static uint64_t Key(uint32_t idA, uint32_t idB) {
    return idA < idB ? (uint64_t{idA} << 32) | idB : (uint64_t{idB} << 32) | idA;
  }
  // The pair with this key; `inserted` tells whether it was just added.
  ContactPair& FindOrInsert(uint64_t key, bool& inserted);
  bool Find(uint64_t key, size_t& slot) const;
  // Removes the pair in slot `i`; returns true when another pair moved into
  // slot `i` (the caller visiting slots in order must look at it again).
  bool EraseSlot(size_t i);
  size_t capacity() const { return _slots.size(); }
  ContactPair& slot(size_t i) { return _slots[i]; }
  size_t size() const { return _count; }
  void Clear();

 private:
  size_t Home(uint64_t key) const;
  void Grow();
  std::vector<ContactPair> _slots;
  size_t _count = 0;
};

}  // namespace rubble::physics_detail
