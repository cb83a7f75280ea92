/*
 * Finds which colliders may touch, and answers ray and box queries, from bounding-box trees: one
 * of moving and one of resting proxies per group. Creating a proxy, or moving one out of its
 * enlarged tree box, queues it in _moved. calculateOverlappingPairs drains that queue: worker
 * threads search the trees for new pairs, then the calling thread adds them in chunk order, drops
 * pairs that came apart and shifts calm proxies to the resting trees. Queries walk the same trees
 * but check each proxy's tight bounds before reporting it.
 */
#include "platform/physics/broadphase.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <bit>

#include "platform/application/worker_pool.h"

namespace rubble::physics_detail {
namespace {

// Moved proxies per chunk of the pair search: the chunks, not the threads,
// decide where each pair lands in the order.
constexpr size_t kChunk = 32;

btDbvtVolume Bounds(const btBroadphaseProxy& p) {
  return btDbvtVolume::FromMM(p.m_aabbMin, p.m_aabbMax);
}

// Hands `leaf` every leaf of `tree` whose box meets `volume` (Bullet's own
// walk, with the caller's stack).
template <class F>
void Query(const btDbvt& tree, const btDbvtVolume& volume, btNodeStack& stack, F&& leaf) {
  struct Leaves final : btDbvt::ICollide {
    explicit Leaves(F& f) : take(f) {}
    F& take;
    void Process(const btDbvtNode* node) override { take(node); }
  } leaves(leaf);
  // The walk uses the given stack as scratch space, so searches running at the same time each need
  // their own.
  tree.collideTVNoStackAlloc(tree.m_root, volume, stack, leaves);
}

// Hands on the leaves whose own bounds (grown by the swept box, as the
// tree walk grows the tree's boxes) the ray crosses: a tree box is larger,
// and a ray grazing a surface inside it would otherwise be tested against
// the shape.
struct RayLeaves final : btDbvt::ICollide {
  RayLeaves(const btVector3& rayFrom, btBroadphaseRayCallback& c, const btVector3& low,
            const btVector3& high)
      : from(rayFrom), callback(c), sweptMin(low), sweptMax(high) {}
  const btVector3& from;
  btBroadphaseRayCallback& callback;
  const btVector3& sweptMin;
  const btVector3& sweptMax;
  void Process(const btDbvtNode* leaf) override {
    auto* p = static_cast<btBroadphaseProxy*>(leaf->data);
    // Growing the bounds by the swept box turns a box cast into a plain ray test. A proxy spanning
    // 4 to 6 on x, met by a sweep of -1 to 1, is tested as 3 to 7.
    const btVector3 bounds[2] = {p->m_aabbMin - sweptMax, p->m_aabbMax - sweptMin};
    btScalar enter = 0;
    // The length limit is read from the callback at each leaf, so a callback that shortens it
    // after a hit rules out farther leaves.
    if (btRayAabb2(from, callback.m_rayDirectionInverse, callback.m_signs, bounds, enter, 0,
                   callback.m_lambda_max))
      callback.process(p);
  }
};

}  // namespace

Broadphase::Broadphase(GroupOf groupOf, LayersOf layersOf)
    : _groupOf(groupOf), _layersOf(layersOf) {
  void* memory = btAlignedAlloc(sizeof(btHashedOverlappingPairCache), 16);
  _ownPairs = new (memory) btHashedOverlappingPairCache();
  _pairs = _ownPairs;
  _groups.emplace_back();  // group 0 first: most colliders are in it
}

Broadphase::~Broadphase() {
  // The cache was built by placement new in aligned memory, so it is destroyed by hand before that
  // memory is freed. A cache swapped in is left to its owner.
  _ownPairs->~btHashedOverlappingPairCache();
  btAlignedFree(_ownPairs);
}

// The caller must keep the new cache alive while it is in use. Existing pairs are not carried
// over.
btOverlappingPairCache* Broadphase::SwapPairCache(btOverlappingPairCache* pairs) {
  btOverlappingPairCache* old = _pairs;
  _pairs = pairs;
  return old;
}

// Unknown ids append a group, so the indices already stored in proxies stay valid.
int Broadphase::GroupIndex(int id) {
  for (size_t i = 0; i < _groups.size(); ++i)
    if (_groups[i].id == id) return static_cast<int>(i);
  _groups.emplace_back().id = id;
  return static_cast<int>(_groups.size() - 1);
}

btBroadphaseProxy* Broadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                           int shapeType, void* userPtr, int collisionFilterGroup,
                                           int collisionFilterMask, btDispatcher* dispatcher) {
  (void)shapeType;
  (void)dispatcher;
  Proxy* p = _proxies.Take();
  *p = Proxy();
  p->m_clientObject = userPtr;
  p->m_collisionFilterGroup = collisionFilterGroup;
  p->m_collisionFilterMask = collisionFilterMask;
  p->m_aabbMin = aabbMin;
  p->m_aabbMax = aabbMax;
  p->m_uniqueId = ++_nextUid;
  // Both callbacks receive the proxy itself, so its client object, filters and bounds have to be
  // filled in first.
  p->group = GroupIndex(_groupOf(*p));
  // Without a layer callback the proxy counts in all 32 layers, so every non-zero ray mask reaches
  // its tree.
  p->layers = _layersOf ? _layersOf(*p) : ~0u;
  btDbvtVolume volume = Bounds(*p);
  // The margin lets setAabb leave the tree alone while the tight box stays within this larger one.
  volume.Expand(btVector3(kMargin, kMargin, kMargin));
  InsertMoving(*p, volume);
  MarkMoved(*p);
  return p;
}

void Broadphase::LayerCount::Add(uint32_t layers) {
  any |= layers;
  // Clearing the lowest set bit each turn visits just the layers present: a mask of 5 raises the
  // counts of layers 0 and 2.
  for (uint32_t bits = layers; bits; bits &= bits - 1) ++proxies[std::countr_zero(bits)];
}

void Broadphase::LayerCount::Remove(uint32_t layers) {
  for (uint32_t bits = layers; bits; bits &= bits - 1) {
    const int layer = std::countr_zero(bits);
    // The bit in `any` goes only with the layer's last proxy: with two in layer 3, the first
    // removal leaves it set and the second clears it. The mask must be the one given to Add.
    if (--proxies[layer] == 0) any &= ~(1u << layer);
  }
}

void Broadphase::InsertMoving(Proxy& p, const btDbvtVolume& volume) {
  Group& g = _groups[static_cast<size_t>(p.group)];
  p.leaf = g.moving.insert(volume, &p);
  g.movingLayers.Add(p.layers);
  p.resting = false;
  // The slot lets RemoveFromTree take the proxy out of the list without a search.
  p.movingSlot = static_cast<int>(_movingList.size());
  _movingList.push_back(&p);
}

void Broadphase::InsertResting(Proxy& p, const btDbvtVolume& volume) {
  Group& g = _groups[static_cast<size_t>(p.group)];
  p.leaf = g.resting.insert(volume, &p);
  g.restingLayers.Add(p.layers);
  p.resting = true;
  // Each change to the resting tree renews its tidying budget, one pass per leaf, which
  // SettleResting spends.
  g.restingLeft = g.resting.m_leaves;
}

void Broadphase::RemoveFromTree(Proxy& p) {
  Group& g = _groups[static_cast<size_t>(p.group)];
  if (p.resting) {
    g.resting.remove(p.leaf);
    g.restingLayers.Remove(p.layers);
    g.restingLeft = g.resting.m_leaves;
  } else {
    g.moving.remove(p.leaf);
    g.movingLayers.Remove(p.layers);
    // The last entry fills the gap: removing A from A, B, C leaves C, B. When p is itself the
    // last, its slot is written here too, so -1 must be stored afterwards.
    Proxy* last = _movingList.back();
    _movingList[static_cast<size_t>(p.movingSlot)] = last;
    last->movingSlot = p.movingSlot;
    _movingList.pop_back();
    p.movingSlot = -1;
  }
  p.leaf = nullptr;
}

void Broadphase::MarkMoved(Proxy& p) {
  // The stamp is renewed even for a proxy already queued, while the queue holds each proxy once.
  p.movedAt = _update;
  if (p.movedSlot >= 0) return;
  p.movedSlot = static_cast<int>(_moved.size());
  _moved.push_back(&p);
}

void Broadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  auto* p = static_cast<Proxy*>(proxy);
  RemoveFromTree(*p);
  // A hole keeps the other queued proxies' slots right; the next update closes it.
  if (p->movedSlot >= 0) _moved[static_cast<size_t>(p->movedSlot)] = nullptr;
  // Pairs must go before the proxy returns to the pool, or the cache would point at a slot that
  // may be reused.
  _pairs->removeOverlappingPairsContainingProxy(p, dispatcher);
  p->m_clientObject = nullptr;
  _proxies.Give(p);
}

void Broadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin,
                         const btVector3& aabbMax, btDispatcher* dispatcher) {
  (void)dispatcher;
  auto* p = static_cast<Proxy*>(proxy);
  // The tight bounds are stored even when the tree box still fits, because ray and box queries
  // test against them.
  p->m_aabbMin = aabbMin;
  p->m_aabbMax = aabbMax;
  btDbvtVolume volume = Bounds(*p);
  if (p->leaf->volume.Contain(volume)) return;  // still inside its box: no new pairs
  volume.Expand(btVector3(kMargin, kMargin, kMargin));
  // Only the first move since the last update saves the old box, and it must do so before the leaf
  // changes. After moves from A to B to C, `before` is still A, the box the last pair search knew.
  if (p->movedSlot < 0) p->before = p->leaf->volume;
  if (p->resting) {
    RemoveFromTree(*p);
    InsertMoving(*p, volume);
  } else {
    _groups[static_cast<size_t>(p->group)].moving.update(p->leaf, volume);
  }
  MarkMoved(*p);
}

void Broadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
  aabbMin = proxy->m_aabbMin;
  aabbMax = proxy->m_aabbMax;
}

void Broadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                         btBroadphaseRayCallback& callback, const btVector3& aabbMin,
                         const btVector3& aabbMax) {
  // This entry shares one member stack between calls, so they must not overlap in time; WalkRay
  // takes the caller's stack instead.
  WalkRay(rayFrom, rayTo, callback, _rayStack, ~0u, aabbMin, aabbMax);
}

void Broadphase::WalkRay(const btVector3& from, const btVector3& to,
                         btBroadphaseRayCallback& callback, btNodeStack& stack, uint32_t layers,
                         const btVector3& sweptMin, const btVector3& sweptMax) const {
  RayLeaves leaves(from, callback, sweptMin, sweptMax);
  auto walk = [&](const btDbvt& tree) {
    tree.rayTestInternal(tree.m_root, from, to, callback.m_rayDirectionInverse, callback.m_signs,
                         callback.m_lambda_max, sweptMin, sweptMax, stack, leaves);
  };
  for (const Group& g : _groups) {
    // The mask skips whole trees only. A walked tree also offers its proxies of other layers, so
    // the callback still has to filter them.
    if (g.movingLayers.any & layers) walk(g.moving);
    if (g.restingLayers.any & layers) walk(g.resting);
  }
}

void Broadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                          btBroadphaseAabbCallback& callback) {
  const btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
  ForEachTree([&](const btDbvt& tree) {
    Query(tree, volume, _aabbStack, [&](const btDbvtNode* leaf) {
      auto* p = static_cast<Proxy*>(leaf->data);
      // Tree boxes carry the margin, so a leaf can meet the query while its tight bounds do not.
      if (TestAabbAgainstAabb2(p->m_aabbMin, p->m_aabbMax, aabbMin, aabbMax)) callback.process(p);
    });
  });
}

void Broadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
  btDbvtVolume all;
  bool any = false;
  ForEachTree([&](const btDbvt& tree) {
    if (!tree.m_root) return;
    if (any)
      Merge(all, tree.m_root->volume, all);
    else
      all = tree.m_root->volume;
    any = true;
  });
  // With no proxies the result is a zero-sized box at the origin; otherwise it joins the tree
  // roots, margins included.
  if (!any) all = btDbvtVolume::FromCR(btVector3(0, 0, 0), 0);
  aabbMin = all.Mins();
  aabbMax = all.Maxs();
}

// Runs on several threads at once: it writes only its own chunk's list and leaves proxies and
// trees unchanged.
void Broadphase::FindPairs(size_t chunk) {
  thread_local btNodeStack stack;
  std::vector<Found>& found = _found[chunk];
  found.clear();
  // The last chunk may be short: with 70 moved proxies, chunk 2 covers entries 64 to 69.
  const size_t end = std::min(_moved.size(), (chunk + 1) * kChunk);
  for (size_t i = chunk * kChunk; i < end; ++i) {
    Proxy* p = _moved[i];
    if (!p) continue;
    const int ownId = _groups[static_cast<size_t>(p->group)].id;
    auto leaf = [&](const btDbvtNode* node) {
      auto* q = static_cast<Proxy*>(node->data);
      // Two moved proxies: the one found first in the list records the pair.
      if (q == p || (q->movedSlot >= 0 && q->movedSlot < p->movedSlot)) return;
      // An unmoved q still has the box of the last search, so its leaf serves as its earlier one.
      // Fresh proxies have not been searched yet, so they skip this test.
      if (!p->fresh && !q->fresh &&
          Intersect(p->before, q->movedSlot >= 0 ? q->before : q->leaf->volume))
        return;  // they overlapped before: a pair already, if they may pair
      // The filter asked is the own cache's, even while another cache receives the pairs.
      if (_ownPairs->needsBroadphaseCollision(p, q)) found.push_back({p, q});
    };
    for (const Group& g : _groups) {
      // Proxies sharing a non-zero group are not searched against each other, whereas group 0 is
      // also searched against itself.
      if (ownId != 0 && g.id == ownId) continue;
      Query(g.moving, p->leaf->volume, stack, leaf);
      Query(g.resting, p->leaf->volume, stack, leaf);
    }
  }
}

void Broadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  // Moves made before this call carry the previous number, which is why DropStalePairs compares
  // movedAt + 1.
  ++_update;
  // Proxies destroyed since they moved left holes.
  std::erase(_moved, nullptr);
  const size_t kept = _moved.size();
  // Slots must match the closed-up list before the workers use them to decide who records a pair.
  for (size_t i = 0; i < kept; ++i) _moved[i]->movedSlot = static_cast<int>(i);
  _lastMoved = static_cast<int>(kept);
  const size_t chunks = (kept + kChunk - 1) / kChunk;
  // The lists only grow in number, so those past `chunks` may hold old results and must not be
  // read below.
  if (_found.size() < chunks) _found.resize(chunks);
  WorkerPool::Shared().ParallelFor(chunks, 1, [this](size_t begin, size_t end) {
    for (size_t c = begin; c < end; ++c) FindPairs(c);
  });
  for (size_t c = 0; c < chunks; ++c)
    for (const Found& f : _found[c]) _pairs->addOverlappingPair(f.a, f.b);
  // The marks are cleared only once every chunk is done, since FindPairs reads them on both
  // proxies of a pair.
  for (Proxy* p : _moved) {
    p->movedSlot = -1;
    p->fresh = false;
  }
  _moved.clear();
  // Only a moved tree box can leave another's: with none, every pair stands.
  if (kept > 0) DropStalePairs(dispatcher);
  SettleResting();
}

void Broadphase::DropStalePairs(btDispatcher* dispatcher) {
  btBroadphasePairArray& pairs = _pairs->getOverlappingPairArray();
  const size_t count = static_cast<size_t>(pairs.size());
  if (count == 0) return;
  if (_stale.size() < count) _stale.resize(count);
  // Only a pair with a tree box moved in this update can have come apart.
  auto moved = [this](const Proxy* p) { return p->movedAt + 1 == _update; };
  // The threads only mark pairs; removal waits for the loop below because it reorders the array
  // they read.
  WorkerPool::Shared().ParallelFor(count, 1024, [&](size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) {
      const btBroadphasePair& pair = pairs[static_cast<int>(i)];
      const auto* a = static_cast<const Proxy*>(pair.m_pProxy0);
      const auto* b = static_cast<const Proxy*>(pair.m_pProxy1);
      _stale[i] = (moved(a) || moved(b)) && !Intersect(a->leaf->volume, b->leaf->volume);
    }
  });
  // From the back: a removal moves the last pair, already kept, into its place.
  for (size_t i = count; i-- > 0;) {
    if (!_stale[i]) continue;
    btBroadphasePair& pair = pairs[static_cast<int>(i)];
    _pairs->removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
  }
}

void Broadphase::SettleResting() {
  // Colliders that stopped moving go to their group's resting tree...
  for (size_t i = 0; i < _movingList.size();) {
    Proxy* p = _movingList[i];
    // A proxy moved just before this update already shows a difference of 1; it settles once the
    // difference exceeds kRestAfter.
    if (_update - p->movedAt <= static_cast<uint64_t>(kRestAfter)) {
      ++i;
      continue;
    }
    // The box is copied because removal gives up the leaf. Reinserting it unchanged leaves all
    // overlaps as they were, so the proxy need not be queued as moved.
    const btDbvtVolume volume = p->leaf->volume;
    RemoveFromTree(*p);  // moves the list's last proxy into slot i
    InsertResting(*p, volume);
  }
  // ...and the trees are tidied a little each update, a resting one only for
  // a while after it changed.
  for (Group& g : _groups) {
    g.moving.optimizeIncremental(1);
    if (g.restingLeft <= 0) continue;
    // Larger trees get more passes: 250 leaves give 3 per update, so a budget of 250 is spent in
    // 84 updates.
    const int passes = 1 + g.resting.m_leaves / 100;
    g.resting.optimizeIncremental(passes);
    g.restingLeft -= passes;
  }
}

}  // namespace rubble::physics_detail
