/*
 * Keeps a list of query functions and asks them in turn until one returns true.
 */
#include "input/pointer_holders.h"

#include <algorithm>
#include <vector>

namespace rubble {
namespace {
std::vector<PointerHolders::Query>& Queries() {
  // Built on first use, so start-up registrations need no order.
  static std::vector<PointerHolders::Query> queries;
  return queries;
}
}  // namespace

void PointerHolders::Register(Query query) {
  auto& q = Queries();
  if (query && std::find(q.begin(), q.end(), query) == q.end()) q.push_back(query);
}

bool PointerHolders::AnyHolding() {
  for (Query q : Queries())
    if (q()) return true;
  return false;
}

}  // namespace rubble
