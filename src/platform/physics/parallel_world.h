#pragma once
// Bullet's dynamics world with the constraint solver run island by island on
// the engine's worker threads. Islands share no dynamic body, so each is
// solved on its own: the islands are dealt out into a few groups, one
// sequential-impulse solver of their own per group, and every group is
// solved as Bullet solves a batch of islands. What a solver writes is its own
// pools, the manifolds and joints of its islands and the bodies in them; the
// one thing islands may share is a static or kinematic body. Statics are
// only read; a kinematic body is marked by every solver that meets it, so all
// islands that touch one are solved in one group. (Bullet built without
// thread support also keeps a counter of split-impulse recoveries, a number
// it only adds to; that count may come out short, nothing reads it.) The
// islands come out as they would from Bullet's own solver, whose batches
// they are solved in, so the simulation is the same with or without workers.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace rubble::physics_detail {

class ParallelWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  ~ParallelWorld() override;
  // Drops the group solvers and their pools (a scene load does so too).
  void ReleaseGroupSolvers();

 protected:
  void solveConstraints(btContactSolverInfo& info) override;

 private:
  struct Island {
    int firstBody = 0, bodies = 0;
    int firstManifold = 0, manifolds = 0;
    int firstConstraint = 0, constraints = 0;
    bool kinematic = false;  // touches a kinematic body
    int weight() const { return bodies + 4 * manifolds + 8 * constraints; }
  };
  struct Group {
    std::vector<int> islands;
    int weight = 0;
    btAlignedObjectArray<btCollisionObject*> bodies;
    btAlignedObjectArray<btPersistentManifold*> manifolds;
    btAlignedObjectArray<btTypedConstraint*> constraints;
  };
  class Collector;

  void Gather(Group& group);
  void Solve(size_t group, btContactSolverInfo& info);

  std::vector<Island> _islands;
  btAlignedObjectArray<btCollisionObject*> _bodies;
  btAlignedObjectArray<btPersistentManifold*> _manifolds;
  btAlignedObjectArray<btTypedConstraint*> _constraints;
  std::vector<Group> _groups;
  std::vector<int> _order;
  std::vector<std::unique_ptr<btSequentialImpulseConstraintSolver>> _solvers;
};

}  // namespace rubble::physics_detail
