#pragma once
#include <functional>

namespace rubble::test {

// Heap allocations made while `work` runs, on any thread. Only test programs
// whose folder holds an allocation_test.cpp count (they link the counting
// allocator, support/allocations/allocation_counter.cpp); elsewhere this is
// not linked at all.
long CountAllocations(const std::function<void()>& work);

}  // namespace rubble::test
