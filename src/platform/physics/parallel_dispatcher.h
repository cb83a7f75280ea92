#pragma once
// Narrow-phase collision on the engine's worker threads. Bullet here is built
// without its own thread support, so only work that provably touches nothing
// shared runs in parallel: a contact pair of two boxes or convex hulls whose
// collision algorithm and contact manifold already exist. Bullet's box-box
// and convex-convex algorithms then read the two objects and shapes, write
// only that pair's algorithm and manifold, and call the contact callbacks,
// which the game leaves unset; the library writes no other state (its code
// stores to static storage only in one-time guarded initialisations and in
// the polyhedral clipping path, which hulls without polyhedral features never
// take). Every other pair (a new one, whose algorithm and manifold Bullet
// allocates from pools that are not thread-safe, compounds, triangle meshes,
// triggers) is handled on the calling thread first, in pair order, as
// Bullet's own dispatcher does, so the simulation is the same with or without
// workers. Sorting the pairs into the two kinds only reads them, so the
// workers share that too.
// A tracked pair of boxes or hulls whose bounds stand further apart than its
// manifold's contact breaking distance is not tested at all: Bullet's test
// would add no contact point and only refresh the points the pair has, which
// is what is done instead (most pairs of a falling heap are such near
// misses), so the simulation stays Bullet's own. A pair with a hull is also
// let off when the two shapes' own oriented boxes stand that far apart (with
// their margins to spare), which a quick separating-axis test tells long
// before Bullet's distance search would.
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

namespace rubble::physics_detail {

class ParallelDispatcher final : public btCollisionDispatcher {
 public:
  explicit ParallelDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {}
  void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                 btDispatcher* dispatcher) override;
  // Pairs handed to their collision test so far (Bullet's distance search,
  // or its box test), and pairs let off as standing apart.
  uint64_t testedPairs() const { return _tested; }
  uint64_t apartPairs() const { return _apart; }

 private:
  enum class Kind : uint8_t {
    InOrder,  // on the calling thread, in pair order
    Shared,   // on the workers
    Apart,    // nothing to test: the two stand apart
    Idle,     // nothing to do: the two need no collision
  };
  Kind Classify(btBroadphasePair& pair);
  std::vector<btBroadphasePair*> _shared;
  std::vector<Kind> _kinds;  // per pair of the step
  uint64_t _tested = 0, _apart = 0;
};

}  // namespace rubble::physics_detail
