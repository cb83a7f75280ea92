#include "platform/scene/component_cast.h"

namespace rubble::scene_detail {

void CastTable::Add(const std::type_info* type, std::ptrdiff_t offset) {
  // Kept at most half full, so every probe meets an empty slot.
  if (2 * (_used + 1) > _slots.size()) {
    std::vector<Slot> old;
    old.swap(_slots);
    _slots.assign(old.empty() ? 16 : 2 * old.size(), Slot{});
    _used = 0;
    for (const Slot& s : old)
      if (s.type) Add(s.type, s.offset);
  }
  size_t i = Hash(type);
  while (_slots[i].type && _slots[i].type != type) i = (i + 1) & (_slots.size() - 1);
  if (!_slots[i].type) ++_used;
  _slots[i] = {type, offset};
}

}  // namespace rubble::scene_detail
