#include "support/allocations/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// The program's own operator new and delete: malloc and free, counted while
// a test asks. Linked only into the allocation-test programs.
namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};

void* Allocate(std::size_t n) noexcept {
  if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1);
  return std::malloc(n ? n : 1);
}
}  // namespace

// Memory from malloc goes back to free (GCC cannot see that the pair matches).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t n) {
  if (void* p = Allocate(n)) return p;
  throw std::bad_alloc();
}
// The no-throw forms too (the standard library's temporary buffers use them),
// so every block is freed by the allocator that made it.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  return Allocate(n);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace rubble::test {

long CountAllocations(const std::function<void()>& work) {
  gAllocations = 0;
  gCounting = true;
  work();
  gCounting = false;
  return gAllocations.load();
}

}  // namespace rubble::test
