#include "platform/physics/parallel_dispatcher.h"

#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>

#include <typeinfo>

#include "platform/application/worker_pool.h"
#include "platform/physics/box_separation.h"

namespace rubble::physics_detail {
namespace {

bool Primitive(const btCollisionObject* o) {
  int type = o->getCollisionShape()->getShapeType();
  return type == BOX_SHAPE_PROXYTYPE || type == CONVEX_HULL_SHAPE_PROXYTYPE;
}

// Whether the pair's bounds (as of this step's update, margins and Bullet's
// contact allowance included) stand more than `reach` apart on some axis.
bool Apart(const btBroadphasePair& pair, btScalar reach) {
  const btBroadphaseProxy* a = pair.m_pProxy0;
  const btBroadphaseProxy* b = pair.m_pProxy1;
  for (int i = 0; i < 3; ++i)
    if (a->m_aabbMin[i] - b->m_aabbMax[i] > reach || b->m_aabbMin[i] - a->m_aabbMax[i] > reach)
      return true;
  return false;
}

// What Bullet's default near callback does for a pair with its algorithm.
void Collide(btBroadphasePair& pair, const btDispatcherInfo& info) {
  auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  btCollisionObjectWrapper w0(nullptr, o0->getCollisionShape(), o0, o0->getWorldTransform(), -1,
                              -1);
  btCollisionObjectWrapper w1(nullptr, o1->getCollisionShape(), o1, o1->getWorldTransform(), -1,
                              -1);
  btManifoldResult result(&w0, &w1);
  pair.m_algorithm->processCollision(&w0, &w1, info, &result);
}

}  // namespace

ParallelDispatcher::Kind ParallelDispatcher::Classify(btBroadphasePair& pair) {
  auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  // Bullet's near callback does nothing for a pair that needs no collision
  // (both asleep, say), so neither is anything done here. Telling that reads
  // only the two objects, not yet their shapes.
  if (!needsCollision(o0, o1)) return Kind::Idle;
  if (!pair.m_algorithm || !Primitive(o0) || !Primitive(o1)) return Kind::InOrder;
  // The exact classes (a type_info compare, far cheaper than a cast that walks
  // the hierarchy for each of thousands of pairs per step).
  const std::type_info& algorithm = typeid(*pair.m_algorithm);
  if (algorithm != typeid(btConvexConvexAlgorithm) &&
      algorithm != typeid(btBoxBoxCollisionAlgorithm))
    return Kind::InOrder;
  // Both report their one manifold, if they made it, into a list on the stack.
  btPersistentManifold* slots[2];
  btManifoldArray manifolds;
  manifolds.initializeFromBuffer(slots, 0, 2);
  pair.m_algorithm->getAllContactManifolds(manifolds);
  if (manifolds.size() != 1) return Kind::InOrder;
  // Bounds apart by more than the manifold's breaking distance: the pair's
  // test would add no point, only refresh the ones it has (dropping those
  // that broke), so that is all that is done.
  btPersistentManifold* manifold = manifolds[0];
  const btScalar reach = manifold->getContactBreakingThreshold();
  // Two hulls (or a hull and a box, or two boxes) are kept apart by their
  // margins and the breaking distance: their oriented boxes that far apart
  // settle it too (two boxes' test finds no point where their boxes part).
  // A hull's own points and faces settle most of the rest.
  const btScalar margins =
      o0->getCollisionShape()->getMargin() + o1->getCollisionShape()->getMargin();
  const bool apart = Apart(pair, reach) || BoxesApart(o0, o1, reach + margins) ||
                     (algorithm == typeid(btConvexConvexAlgorithm) &&
                      HullApart(o0, o1, reach + margins));
  if (apart) {
    if (manifold->getNumContacts() > 0)
      manifold->refreshContactPoints(manifold->getBody0()->getWorldTransform(),
                                     manifold->getBody1()->getWorldTransform());
    return Kind::Apart;
  }
  return Kind::Shared;
}

void ParallelDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairs,
                                                   const btDispatcherInfo& info,
                                                   btDispatcher* dispatcher) {
  WorkerPool& workers = WorkerPool::Shared();
  if (info.m_dispatchFunc != btDispatcherInfo::DISPATCH_DISCRETE ||
      getNearCallback() != &btCollisionDispatcher::defaultNearCallback) {
    btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
    return;
  }
  btBroadphasePairArray& all = pairs->getOverlappingPairArray();
  const size_t count = static_cast<size_t>(all.size());
  // Sorting the pairs is done on the workers too: telling one looks at that
  // pair alone (and clears only its own manifold), and handling another pair
  // first changes nothing about it.
  if (_kinds.size() < count) _kinds.resize(count);
  workers.ParallelFor(count, 256, [&](size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) _kinds[i] = Classify(all[static_cast<int>(i)]);
  });
  _shared.clear();
  for (size_t i = 0; i < count; ++i) {
    btBroadphasePair& pair = all[static_cast<int>(i)];
    switch (_kinds[i]) {
      case Kind::Shared:
        _shared.push_back(&pair);
        break;
      case Kind::InOrder:
        defaultNearCallback(pair, *this, info);
        ++_tested;
        break;
      case Kind::Apart:
        ++_apart;
        break;
      case Kind::Idle:
        break;
    }
  }
  _tested += _shared.size();
  workers.ParallelFor(_shared.size(), 32, [&](size_t begin, size_t end) {
    for (size_t k = begin; k < end; ++k) Collide(*_shared[k], info);
  });
}

}  // namespace rubble::physics_detail
