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
//
// Yielding bodies (light debris, marked with kYieldingBody) are solved after
// the rest of their island and apart from it: each with the bodies it leans
// on, groups of them side by side on the workers. A body leant on takes
// part as a stand-in (its pose, its speeds as the rest of the island left
// them, its mass), whose change of speed is then added to the body; its
// contacts with static bodies are solved once more there, for the yielding
// bodies' load alone, so that what it rests on carries that load too. A
// city-wide heap is one island, and its small pieces hold most of its
// contacts: they no longer wait on one thread.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace rubble::physics_detail {

// Bullet's second user index of a body that yields to the others.
inline constexpr int kYieldingBody = 1;
// Groups are put together into tasks of about this many yielding bodies.
inline constexpr uint32_t kYieldingTask = 32;

// Bullet's sequential impulse solver with the push rows resolved here.
class BatchSolver : public btSequentialImpulseConstraintSolver {
 public:
  // Where the next solve puts the change of speed of each stand-in body
  // (one whose first user index numbers its entry here); null for none.
  struct SpeedChange {
    btVector3 linear, angular;
  };
  SpeedChange* standInChanges = nullptr;

 protected:
  btScalar solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies,
                                         const btContactSolverInfo& info) override;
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
  // thread because they touch a kinematic body; yielding bodies solved
  // apart, and their groups.
  int lastBatches() const { return _lastBatches; }
  int lastInOrder() const { return _lastInOrder; }
  int lastYielding() const { return static_cast<int>(_yielding.size()); }
  int lastYieldingTasks() const {
    return _taskBodies.empty() ? 0 : static_cast<int>(_taskBodies.size()) - 1;
  }

 private:
  struct Batch {
    uint32_t body, bodies, manifold, manifolds, constraint, constraints;
    bool inOrder = false;  // touches a kinematic body
    // What is left for Bullet's solver once the yielding bodies are apart
    // (in _rest and _restManifolds; the whole batch when none yields).
    uint32_t rest = 0, rests = 0, restManifold = 0, restManifolds = 0;
  };
  // A yielding body's contact manifold, with the stand-in of each moving
  // side that does not yield (-1: the side itself takes part).
  struct Lean {
    btPersistentManifold* manifold;
    int32_t standIn[2];
  };
  // Per body of the world (Bullet's array index): its role in this step.
  struct Role {
    uint32_t stamp = 0;
    int32_t yielding = -1;  // index in _yielding, -1: solved with the rest
    int32_t node = -1;      // a body leant on: its place after the yielding ones
  };
  // A thread's solver and what it needs for a group.
  struct Slot {
    BatchSolver solver;
    std::vector<std::unique_ptr<btRigidBody>> standIns;
    std::vector<btPersistentManifold> copies;
    std::vector<btCollisionObject*> bodies;
    std::vector<btPersistentManifold*> manifolds;
  };
  Role* RoleOf(const btCollisionObject* body);
  void SetYieldingApart();
  void SplitBatch(Batch& batch);
  uint32_t Group(uint32_t node);
  void FormTasks();
  void FindSupports();
  void SolveTask(size_t task, Slot& slot, const btContactSolverInfo& info, btIDebugDraw* draw);
  void Solve(const Batch& batch, BatchSolver& solver, const btContactSolverInfo& info,
             btIDebugDraw* draw);
  Slot* TakeSlot();
  void GiveBack(Slot* slot);

  std::vector<btCollisionObject*> _bodies;
  std::vector<btPersistentManifold*> _manifolds;
  std::vector<btTypedConstraint*> _constraints;
  std::vector<Batch> _batches;
  std::vector<uint32_t> _shared;  // batches for the workers, largest first
  btDispatcher* _dispatcher = nullptr;
  // Yielding bodies apart. A yielding body and the bodies it leans on
  // belong to one group, and so do two that lean on the same body; groups
  // too small to be worth a hand-over share a task. The yielding bodies in
  // batch order and task by task, the leans, the bodies leant on, their
  // changes of speed (each task's from its start in the _task... offsets).
  std::vector<btCollisionObject*> _yielding, _grouped;
  std::vector<Lean> _leans, _unsorted;
  std::vector<uint32_t> _owner;  // the yielding body of each unsorted lean
  // What holds up the bodies leant on (their contacts with static bodies):
  // solved again in the task for the yielding bodies' load alone.
  std::vector<Lean> _supports, _unsortedSupports;
  std::vector<uint32_t> _supportTask;
  std::vector<uint32_t> _taskBodies, _taskManifolds, _taskStandIns, _taskSupports;
  std::vector<btRigidBody*> _leantOn, _nodeBody;
  std::vector<BatchSolver::SpeedChange> _changes;
  std::vector<uint32_t> _parent, _size, _local;  // groups: yielding bodies, then bodies leant on
  std::vector<int32_t> _task;                    // of each group
  std::vector<btCollisionObject*> _rest;
  std::vector<btPersistentManifold*> _restManifolds;
  std::vector<Role> _roles;
  uint32_t _stamp = 0;
  std::vector<std::unique_ptr<Slot>> _slots;
  std::vector<Slot*> _free;
  std::mutex _freeMutex;
  int _lastBatches = 0, _lastInOrder = 0;
};

}  // namespace rubble::physics_detail
