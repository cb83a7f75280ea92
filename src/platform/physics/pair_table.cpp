/*
 * Keeps contact pairs in a power-of-two array with linear probing from a key's home slot.
 * Insertion leaves the table at most half full, so every probe reaches a free slot and ends.
 * Erasing and growing move pairs, which makes earlier references and slot indices stale.
 */
#include "platform/physics/pair_table.h"

namespace rubble::physics_detail {

PairTable::PairTable() : _slots(1024) {}

size_t PairTable::Home(uint64_t key) const {
  // Fibonacci hashing spreads consecutive ids over the table.
  return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & (_slots.size() - 1);
}

ContactPair& PairTable::FindOrInsert(uint64_t key, bool& inserted) {
  // This comes before the lookup, so even finding an existing key can move the pairs: 1024 slots
  // double once 512 are held.
  if ((_count + 1) * 2 > _slots.size()) Grow();
  size_t mask = _slots.size() - 1;
  for (size_t i = Home(key);; i = (i + 1) & mask) {
    ContactPair& p = _slots[i];
    if (p.key == key) {
      inserted = false;
      return p;
    }
    if (p.key == 0) {
      p = ContactPair{};
      p.key = key;
      ++_count;
      inserted = true;
      return p;
    }
  }
}

bool PairTable::Find(uint64_t key, size_t& slot) const {
  size_t mask = _slots.size() - 1;
  for (size_t i = Home(key);; i = (i + 1) & mask) {
    if (_slots[i].key == key) {
      slot = i;
      return true;
    }
    if (_slots[i].key == 0) return false;
  }
}

bool PairTable::EraseSlot(size_t i) {
  // Backward-shift deletion keeps every probe chain unbroken without tombstones.
  size_t mask = _slots.size() - 1;
  _slots[i].key = 0;
  --_count;
  bool movedIntoI = false;
  size_t hole = i;
  for (size_t j = (i + 1) & mask; _slots[j].key != 0; j = (j + 1) & mask) {
    size_t home = Home(_slots[j].key);
    // Move j into the hole when its home does not lie cyclically in (hole, j].
    bool between = hole <= j ? (home > hole && home <= j) : (home > hole || home <= j);
    // With the hole at 5 and j at 7, home 6 stays, but home 4 must move or its search would stop
    // at 5.
    if (between) continue;
    _slots[hole] = _slots[j];
    _slots[j].key = 0;
    if (hole == i) movedIntoI = true;
    hole = j;
  }
  return movedIntoI;
}

void PairTable::Grow() {
  std::vector<ContactPair> old;
  old.swap(_slots);
  _slots.assign(old.size() * 2, ContactPair{});
  _count = 0;
  for (ContactPair& p : old) {
    if (p.key == 0) continue;
    bool inserted;
    // The doubled table has room for all old pairs, so this never grows again.
    FindOrInsert(p.key, inserted) = p;
  }
}

void PairTable::Clear() {
  for (ContactPair& p : _slots) p.key = 0;
  _count = 0;
}

}  // namespace rubble::physics_detail
