#pragma once
// The physics world's broadphase: which colliders' bounds overlap.
//
// Bounding-volume trees as Bullet's own broadphase keeps them (a collider's
// tree box is its bounds grown by `kMargin`, made anew only when the bounds
// leave it), with two differences that pay in a falling heap of thousands of
// pieces:
// - Colliders that share a non-zero collision group never make a pair, so
//   each group has trees of its own and a moved collider never looks into
//   its own group's: the pieces that pass through one another no longer
//   find each other only to be turned away by the pair filter.
// - The moved colliders look for their new pairs all at once, when the
//   world asks for the pairs, side by side on the worker threads; the pairs
//   are then added one chunk after another in a fixed order, so the pairs
//   and their order are the same with or without workers. After each update
//   the pairs are exactly the tree boxes that overlap and may pair, so two
//   boxes that overlapped before they moved are a pair already and are not
//   looked up again (the world makes a proxy again whenever the rules that
//   filter its pairs change).
// Each group has a tree of moving colliders and one of resting ones; a
// collider that has not moved for `kRestAfter` pair updates goes to the
// resting tree, which is tidied only for a while after it changes. A pair
// stands while the two tree boxes overlap (Bullet's rule), and every pair
// update drops those that no longer do.
//
// A collider's group is read when its proxy is made: the world makes the
// proxy again whenever a group changes.
#include <btBulletCollisionCommon.h>

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/physics/slot_pool.h"

namespace rubble::physics_detail {

class Broadphase final : public btBroadphaseInterface {
 public:
  // Tells the collision group of the object behind a proxy (0: none).
  using GroupOf = int (*)(const btBroadphaseProxy& proxy);
  // Tells the layers (one bit each) of the object behind a proxy.
  using LayersOf = uint32_t (*)(const btBroadphaseProxy& proxy);
  static constexpr btScalar kMargin = 0.05f;
  static constexpr int kRestAfter = 2;

  // Without `layersOf`, every proxy counts as on every layer.
  explicit Broadphase(GroupOf groupOf, LayersOf layersOf = nullptr);
  ~Broadphase() override;
  Broadphase(const Broadphase&) = delete;
  Broadphase& operator=(const Broadphase&) = delete;

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                 void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                 btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
  void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
  void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& callback,
               const btVector3& aabbMin, const btVector3& aabbMax) override;
  // Reports the proxies whose own bounds (not their grown tree boxes) meet the box.
  void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                btBroadphaseAabbCallback& callback) override;
  void calculateOverlappingPairs(btDispatcher* dispatcher) override;
  btOverlappingPairCache* getOverlappingPairCache() override { return _pairs; }
  const btOverlappingPairCache* getOverlappingPairCache() const override { return _pairs; }
  void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
  void printStats() override {}

  // Puts `pairs` in place of the pair cache and returns the one it replaces
  // (a caller that has dropped the pairs of many proxies itself lets them go
  // against an empty cache, which spares a search of every pair per proxy).
  btOverlappingPairCache* SwapPairCache(btOverlappingPairCache* pairs);

  // What rayTest does, with the caller's stack, so that any thread may walk
  // at once while the trees stand still (the worker threads' rays). Only the
  // trees that hold a proxy on one of `layers` are walked: a spark that
  // bounces off the ground alone need not walk a falling heap.
  void WalkRay(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback,
               btNodeStack& stack, uint32_t layers = ~0u,
               const btVector3& sweptMin = btVector3(0, 0, 0),
               const btVector3& sweptMax = btVector3(0, 0, 0)) const;

  // How many proxies the last pair update looked up.
  int movedCount() const { return _lastMoved; }

 private:
  struct Proxy : btBroadphaseProxy {
    btDbvtNode* leaf = nullptr;
    uint32_t layers = ~0u;
    int group = 0;  // index into _groups
    bool resting = false;
    int movedSlot = -1;    // place in _moved until the next pair update
    int movingSlot = -1;   // place in _movingList while in a moving tree
    uint64_t movedAt = 0;  // pair updates before it last moved
    bool fresh = true;     // made since the last pair update
    btDbvtVolume before;   // its tree box at the last pair update, once moved
  };
  // How many proxies of a tree are on each layer.
  struct LayerCount {
    std::array<int, 32> proxies{};
    uint32_t any = 0;  // the layers with a proxy
    void Add(uint32_t layers);
    void Remove(uint32_t layers);
  };
  struct Group {
    int id = 0;  // the collision group (0: none)
    btDbvt moving, resting;
    int restingLeft = 0;  // tidying passes due since it last changed
    LayerCount movingLayers, restingLayers;
  };
  struct Found {
    Proxy* a;
    Proxy* b;
  };

  template <class F>
  void ForEachTree(F&& f) const {
    for (const Group& g : _groups) {
      f(g.moving);
      f(g.resting);
    }
  }
  int GroupIndex(int id);
  void MarkMoved(Proxy& p);
  void InsertMoving(Proxy& p, const btDbvtVolume& volume);
  void InsertResting(Proxy& p, const btDbvtVolume& volume);
  void RemoveFromTree(Proxy& p);
  // The new pairs of the moved proxies in `chunk`, into `_found[chunk]`.
  void FindPairs(size_t chunk);
  void DropStalePairs(btDispatcher* dispatcher);
  void SettleResting();

  GroupOf _groupOf;
  LayersOf _layersOf;
  std::deque<Group> _groups;  // stable addresses: trees hold parent pointers
  btOverlappingPairCache* _pairs;
  btHashedOverlappingPairCache* _ownPairs;
  SlotPool<Proxy> _proxies;
  std::vector<Proxy*> _moved;
  std::vector<Proxy*> _movingList;
  std::vector<std::vector<Found>> _found;  // per chunk of moved proxies
  std::vector<uint8_t> _stale;             // per pair, while dropping
  btNodeStack _rayStack, _aabbStack;
  uint64_t _update = 0;  // pair updates so far
  int _nextUid = 0;
  int _lastMoved = 0;
};

}  // namespace rubble::physics_detail
