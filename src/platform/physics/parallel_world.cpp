/*
 * Solves one step's contacts and joints by spreading Bullet's islands over a few groups.
 * solveConstraints sorts the joints by island, has the collector copy the islands into flat
 * arrays, deals them out by weight, gathers one set of pointer lists per group and then solves the
 * groups through the worker pool. The arrays, groups and solvers are members reused from step to
 * step, and all are filled on the calling thread before the parallel part begins. In that part,
 * group g works with solver g and its own lists. With no workers, or with island splitting off,
 * Bullet's own path runs instead.
 */
#include "platform/physics/parallel_world.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>
#include <numeric>

#include "platform/application/worker_pool.h"

namespace rubble::physics_detail {
namespace {

// Bullet tags static and kinematic bodies with a negative island, so a joint from a static A (-1)
// to a dynamic B in island 5 belongs to island 5.
int IslandOf(const btTypedConstraint* c) {
  const btCollisionObject& a = c->getRigidBodyA();
  const btCollisionObject& b = c->getRigidBodyB();
  return a.getIslandTag() >= 0 ? a.getIslandTag() : b.getIslandTag();
}

struct ByIsland {
  bool operator()(const btTypedConstraint* l, const btTypedConstraint* r) const {
    return IslandOf(l) < IslandOf(r);
  }
};

bool Kinematic(const btCollisionObject* o) {
  return o && o->isKinematicObject();
}

// Fewer islands than this (by manifolds and joints) are not worth a handoff.
constexpr int kParallelWork = 256;

}  // namespace

// Copies out each island Bullet finds (its body list is reused from one
// island to the next), with the joints that belong to it.
class ParallelWorld::Collector final : public btSimulationIslandManager::IslandCallback {
 public:
  Collector(ParallelWorld& world, btTypedConstraint** sorted, int count)
      : _world(world), _sorted(sorted), _count(count) {}

  void processIsland(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                     int numManifolds, int islandId) override {
    Island island;
    // The island's ranges are kept as offsets, not pointers, because these arrays may move when
    // later islands are appended.
    island.firstBody = _world._bodies.size();
    island.bodies = numBodies;
    for (int i = 0; i < numBodies; ++i) {
      _world._bodies.push_back(bodies[i]);
      island.kinematic = island.kinematic || Kinematic(bodies[i]);
    }
    island.firstManifold = _world._manifolds.size();
    island.manifolds = numManifolds;
    for (int i = 0; i < numManifolds; ++i) {
      btPersistentManifold* m = manifolds[i];
      _world._manifolds.push_back(m);
      // Bullet leaves kinematic bodies out of an island's body list, so they are met here, as one
      // side of a contact, or below through a joint.
      island.kinematic = island.kinematic || Kinematic(m->getBody0()) || Kinematic(m->getBody1());
    }
    // As Bullet's own island callback finds them: from the first joint of
    // the island, every later one of it.
    island.firstConstraint = _world._constraints.size();
    // If no joint belongs to this island, i reaches the count, the second loop does not run and
    // the island keeps 0 constraints.
    int i = 0;
    while (i < _count && IslandOf(_sorted[i]) != islandId) ++i;
    for (; i < _count; ++i) {
      btTypedConstraint* c = _sorted[i];
      if (IslandOf(c) != islandId) continue;
      _world._constraints.push_back(c);
      ++island.constraints;
      island.kinematic =
          island.kinematic || Kinematic(&c->getRigidBodyA()) || Kinematic(&c->getRigidBodyB());
    }
    // Bodies are not counted here: 200 manifolds and 55 joints make 255 and stay in one group,
    // while one joint more reaches the threshold.
    _work += island.manifolds + island.constraints;
    _world._islands.push_back(island);
  }

  int work() const { return _work; }

 private:
  ParallelWorld& _world;
  btTypedConstraint** _sorted;
  int _count;
  int _work = 0;
};

ParallelWorld::~ParallelWorld() = default;

// The next solve makes groups and solvers again as needed, so this may run between steps but not
// during a solve.
void ParallelWorld::ReleaseGroupSolvers() {
  _solvers.clear();
  _groups.clear();
}

void ParallelWorld::solveConstraints(btContactSolverInfo& info) {
  WorkerPool& workers = WorkerPool::Shared();
  // With splitting off, Bullet reports everything as one island with id -1, which the collector
  // could not match to the joints' island tags.
  if (workers.workerCount() == 0 || !m_islandManager->getSplitIslands()) {
    btDiscreteDynamicsWorld::solveConstraints(info);
    return;
  }
  m_sortedConstraints.resize(m_constraints.size());
  for (int i = 0; i < m_constraints.size(); ++i) m_sortedConstraints[i] = m_constraints[i];
  m_sortedConstraints.quickSort(ByIsland());
  btTypedConstraint** sorted = m_sortedConstraints.size() ? &m_sortedConstraints[0] : nullptr;

  _islands.clear();
  // Bullet's arrays keep their storage on resize(0), where their clear() would free it at every
  // step.
  _bodies.resize(0);
  _manifolds.resize(0);
  _constraints.resize(0);
  Collector collector(*this, sorted, m_sortedConstraints.size());
  m_constraintSolver->prepareSolve(getNumCollisionObjects(), getDispatcher()->getNumManifolds());
  m_islandManager->buildAndProcessIslands(getDispatcher(), this, &collector);

  // Kinematic islands go to the first group together; the others, heaviest
  // first, each to the lightest group so far.
  const size_t count =
      collector.work() < kParallelWork ? 1 : static_cast<size_t>(workers.workerCount()) + 1;
  // The vector only grows here. Groups past count may hold old lists, but no loop below reaches
  // them.
  if (_groups.size() < count) _groups.resize(count);
  for (size_t g = 0; g < count; ++g) {
    _groups[g].islands.clear();
    _groups[g].weight = 0;
  }
  _order.resize(_islands.size());
  std::iota(_order.begin(), _order.end(), 0);
  // Heaviest first, ties in island order (a sort that needs no buffer).
  std::sort(_order.begin(), _order.end(), [&](int a, int b) {
    int wa = _islands[static_cast<size_t>(a)].weight(),
        wb = _islands[static_cast<size_t>(b)].weight();
    return wa != wb ? wa > wb : a < b;
  });
  for (int index : _order) {
    const Island& island = _islands[static_cast<size_t>(index)];
    // Ties go to the first group. With two groups, weights 50, 30, 20 and 10 go to groups 0, 1, 1
    // and 0, ending at 60 and 50.
    auto lightest =
        std::min_element(_groups.begin(), _groups.begin() + static_cast<long>(count),
                         [](const Group& a, const Group& b) { return a.weight < b.weight; });
    Group& group = island.kinematic ? _groups[0] : *lightest;
    group.islands.push_back(index);
    group.weight += island.weight();
  }
  while (_solvers.size() < count)
    _solvers.push_back(std::make_unique<btSequentialImpulseConstraintSolver>());
  // The group lists are made here, on this thread: the workers only solve.
  for (size_t g = 0; g < count; ++g) Gather(_groups[g]);
  workers.ParallelFor(count, 1, [&](size_t begin, size_t end) {
    for (size_t g = begin; g < end; ++g) Solve(g, info);
  });
  m_constraintSolver->allSolved(info, m_debugDrawer);
}

void ParallelWorld::Gather(Group& group) {
  // Islands were dealt out by weight; sorting their indices puts them back in the order Bullet
  // found them, which is the order the solver then sees.
  std::sort(group.islands.begin(), group.islands.end());
  group.bodies.resize(0);
  group.manifolds.resize(0);
  group.constraints.resize(0);
  for (int index : group.islands) {
    const Island& island = _islands[static_cast<size_t>(index)];
    for (int i = 0; i < island.bodies; ++i) group.bodies.push_back(_bodies[island.firstBody + i]);
    for (int i = 0; i < island.manifolds; ++i)
      group.manifolds.push_back(_manifolds[island.firstManifold + i]);
    for (int i = 0; i < island.constraints; ++i)
      group.constraints.push_back(_constraints[island.firstConstraint + i]);
  }
}

void ParallelWorld::Solve(size_t index, btContactSolverInfo& info) {
  Group& group = _groups[index];
  if (group.bodies.size() == 0 && group.manifolds.size() == 0 && group.constraints.size() == 0)
    return;
  btSequentialImpulseConstraintSolver& solver = *_solvers[index];
  // A group may well have bodies but no joints, and element 0 of an empty array must not be
  // touched, so empty lists go in as null.
  solver.solveGroup(group.bodies.size() ? &group.bodies[0] : nullptr, group.bodies.size(),
                    group.manifolds.size() ? &group.manifolds[0] : nullptr, group.manifolds.size(),
                    group.constraints.size() ? &group.constraints[0] : nullptr,
                    group.constraints.size(), info, m_debugDrawer, getDispatcher());
}

}  // namespace rubble::physics_detail
