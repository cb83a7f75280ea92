#pragma once
// Bullet's contact and joint solver, with the simulation islands solved on
// the engine's worker threads. Bullet hands the solver one batch of whole
// islands at a time; a body moves with one island only, so two batches share
// no dynamic body, no contact manifold and no joint, and solving them at once
// gives exactly what solving them in turn does. This solver therefore only
// notes each batch as Bullet hands it over and solves them all when Bullet
// says the step's islands are done, each batch with a Bullet solver of its
// own (one per thread, reused step after step).
// What the batches can share is read-only: static bodies (Bullet's solver
// maps them all to one fixed body of its own, writing nothing to them), the
// shapes and the solver settings. Kinematic bodies are the exception: the
// solver marks them while it works, so a batch that touches one is solved on
// the calling thread after the others. The one static the library's solver
// writes while solving, a count of push impulses, is kept out of the way by
// resolving the push (penetration recovery) rows here, with the very
// operations of the library's own row (the same results, bit for bit).
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace rubble::physics_detail {

// Bullet's sequential impulse solver with the push rows resolved here.
class BatchSolver : public btSequentialImpulseConstraintSolver {
 protected:
  btScalar solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies,
                                        btPersistentManifold** manifolds, int numManifolds,
                                        btTypedConstraint** constraints, int numConstraints,
                                        const btContactSolverInfo& info,
                                        btIDebugDraw* draw) override;
};

class IslandSolver final : public BatchSolver {
 public:
  void prepareSolve(int numBodies, int numManifolds) override;
  btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                      int numManifolds, btTypedConstraint** constraints, int numConstraints,
                      const btContactSolverInfo& info, btIDebugDraw* draw,
                      btDispatcher* dispatcher) override;
  void allSolved(const btContactSolverInfo& info, btIDebugDraw* draw) override;

  // Batches solved in the last step, and how many of them on the calling
  // thread because they touch a kinematic body.
  int lastBatches() const { return _lastBatches; }
  int lastInOrder() const { return _lastInOrder; }

 private:
  struct Batch {
    uint32_t body, bodies, manifold, manifolds, constraint, constraints;
    bool inOrder;  // touches a kinematic body
  };
  void Solve(const Batch& batch, BatchSolver& solver, const btContactSolverInfo& info,
             btIDebugDraw* draw);
  BatchSolver* TakeSolver();
  void GiveBack(BatchSolver* solver);

  std::vector<btCollisionObject*> _bodies;
  std::vector<btPersistentManifold*> _manifolds;
  std::vector<btTypedConstraint*> _constraints;
  std::vector<Batch> _batches;
  std::vector<uint32_t> _shared;  // batches for the workers, largest first
  btDispatcher* _dispatcher = nullptr;
  std::vector<std::unique_ptr<BatchSolver>> _solvers;
  std::vector<BatchSolver*> _free;
  std::mutex _freeMutex;
  int _lastBatches = 0, _lastInOrder = 0;
};

}  // namespace rubble::physics_detail
