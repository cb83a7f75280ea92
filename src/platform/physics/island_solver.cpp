#include "platform/physics/island_solver.h"

#include <algorithm>

#include "platform/application/worker_pool.h"

namespace rubble::physics_detail {
namespace {

// One push row of the split-impulse penetration recovery: the impulse that
// separates the two bodies' positions (not their velocities), kept from
// pulling them together, applied to both bodies' push and turn velocities.
// The same operations in the same order as the library's own row, so the
// results agree bit for bit, without its shared statistic.
btScalar ResolvePush(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
  if (c.m_rhsPenetration == btScalar(0)) return 0;
  const btScalar applied = c.m_appliedPushImpulse;
  btScalar delta = c.m_rhsPenetration - applied * c.m_cfm;
  const btScalar towardA = c.m_contactNormal1.dot(a.internalGetPushVelocity()) +
                           c.m_relpos1CrossNormal.dot(a.internalGetTurnVelocity());
  const btScalar towardB = c.m_contactNormal2.dot(b.internalGetPushVelocity()) +
                           c.m_relpos2CrossNormal.dot(b.internalGetTurnVelocity());
  delta -= towardA * c.m_jacDiagABInv;
  delta -= towardB * c.m_jacDiagABInv;
  const btScalar sum = applied + delta;
  if (sum < c.m_lowerLimit) {
    delta = c.m_lowerLimit - applied;
    c.m_appliedPushImpulse = c.m_lowerLimit;
  } else {
    c.m_appliedPushImpulse = sum;
  }
  a.internalApplyPushImpulse(c.m_contactNormal1 * a.internalGetInvMass(), c.m_angularComponentA,
                             delta);
  b.internalApplyPushImpulse(c.m_contactNormal2 * b.internalGetInvMass(), c.m_angularComponentB,
                             delta);
  return static_cast<btScalar>(delta * (1. / c.m_jacDiagABInv));
}

bool Kinematic(const btCollisionObject* o) {
  return o && o->isKinematicObject();
}

}  // namespace

btScalar BatchSolver::solveGroupCacheFriendlySetup(
    btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
    btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
    btIDebugDraw* draw) {
  btScalar residual = btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySetup(
      bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, draw);
  m_resolveSplitPenetrationImpulse = &ResolvePush;
  return residual;
}

void IslandSolver::prepareSolve(int, int) {
  _bodies.clear();
  _manifolds.clear();
  _constraints.clear();
  _batches.clear();
}

btScalar IslandSolver::solveGroup(btCollisionObject** bodies, int numBodies,
                                  btPersistentManifold** manifolds, int numManifolds,
                                  btTypedConstraint** constraints, int numConstraints,
                                  const btContactSolverInfo&, btIDebugDraw*,
                                  btDispatcher* dispatcher) {
  // Bullet reuses its arrays for the next islands: the batch keeps copies.
  Batch batch{static_cast<uint32_t>(_bodies.size()),
              static_cast<uint32_t>(numBodies),
              static_cast<uint32_t>(_manifolds.size()),
              static_cast<uint32_t>(numManifolds),
              static_cast<uint32_t>(_constraints.size()),
              static_cast<uint32_t>(numConstraints),
              false};
  _bodies.insert(_bodies.end(), bodies, bodies + numBodies);
  _manifolds.insert(_manifolds.end(), manifolds, manifolds + numManifolds);
  _constraints.insert(_constraints.end(), constraints, constraints + numConstraints);
  for (int i = 0; i < numManifolds && !batch.inOrder; ++i)
    batch.inOrder = Kinematic(manifolds[i]->getBody0()) || Kinematic(manifolds[i]->getBody1());
  for (int i = 0; i < numConstraints && !batch.inOrder; ++i)
    batch.inOrder =
        Kinematic(&constraints[i]->getRigidBodyA()) || Kinematic(&constraints[i]->getRigidBodyB());
  _batches.push_back(batch);
  _dispatcher = dispatcher;
  return 0;
}

void IslandSolver::Solve(const Batch& batch, BatchSolver& solver, const btContactSolverInfo& info,
                         btIDebugDraw* draw) {
  solver.solveGroup(_bodies.data() + batch.body, static_cast<int>(batch.bodies),
                    _manifolds.data() + batch.manifold, static_cast<int>(batch.manifolds),
                    _constraints.data() + batch.constraint, static_cast<int>(batch.constraints),
                    info, draw, _dispatcher);
}

BatchSolver* IslandSolver::TakeSolver() {
  std::lock_guard<std::mutex> lock(_freeMutex);
  BatchSolver* solver = _free.back();
  _free.pop_back();
  return solver;
}

void IslandSolver::GiveBack(BatchSolver* solver) {
  std::lock_guard<std::mutex> lock(_freeMutex);
  _free.push_back(solver);
}

void IslandSolver::allSolved(const btContactSolverInfo& info, btIDebugDraw* draw) {
  WorkerPool& workers = WorkerPool::Shared();
  // A solver for each thread that may take a share, kept for the next steps.
  const size_t threads = static_cast<size_t>(workers.workerCount()) + 1;
  while (_solvers.size() < threads) {
    _solvers.push_back(std::make_unique<BatchSolver>());
    _free.push_back(_solvers.back().get());
  }
  _shared.clear();
  for (uint32_t i = 0; i < _batches.size(); ++i)
    if (!_batches[i].inOrder) _shared.push_back(i);
  // Largest first, so that no thread is left with a big batch at the end.
  auto work = [this](uint32_t i) { return _batches[i].bodies + 2 * _batches[i].manifolds; };
  std::sort(_shared.begin(), _shared.end(), [&](uint32_t x, uint32_t y) {
    return work(x) != work(y) ? work(x) > work(y) : x < y;
  });
  workers.ParallelFor(_shared.size(), 1, [&](size_t begin, size_t end) {
    BatchSolver* solver = TakeSolver();
    for (size_t k = begin; k < end; ++k) Solve(_batches[_shared[k]], *solver, info, draw);
    GiveBack(solver);
  });
  _lastBatches = static_cast<int>(_batches.size());
  _lastInOrder = _lastBatches - static_cast<int>(_shared.size());
  BatchSolver& own = *_solvers.front();
  for (const Batch& batch : _batches)
    if (batch.inOrder) Solve(batch, own, info, draw);
}

}  // namespace rubble::physics_detail
