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

bool Moving(const btCollisionObject* o) {
  return !o->isStaticOrKinematicObject();
}

// A body's stand-in in a group of yielding bodies, once the body's own
// contacts are solved: the same pose, speeds, mass and material, and no
// forces (its speeds already hold this step's).
void SetStandIn(btRigidBody& in, const btRigidBody& body) {
  in.setWorldTransform(body.getWorldTransform());
  in.setLinearFactor(body.getLinearFactor());
  in.setAngularFactor(body.getAngularFactor());
  in.setMassProps(1 / body.getInvMass(), body.getLocalInertia());
  in.updateInertiaTensor();
  in.setLinearVelocity(body.getLinearVelocity());
  in.setAngularVelocity(body.getAngularVelocity());
  in.clearForces();
  in.setFriction(body.getFriction());
  in.setRollingFriction(body.getRollingFriction());
  in.setSpinningFriction(body.getSpinningFriction());
  in.setRestitution(body.getRestitution());
  in.setFlags(0);
}

// Puts `count` items in order of their task (task(i) < tasks), each task's
// in the order they came: place(i, at) puts item i at `at`; start[t] is
// where task t begins (start[tasks] is count).
template <class Task, class Place>
void SortByTask(std::vector<uint32_t>& start, size_t tasks, size_t count, Task&& task,
                Place&& place) {
  start.assign(tasks + 1, 0);
  for (size_t i = 0; i < count; ++i) ++start[task(i) + 1];
  for (size_t t = 0; t < tasks; ++t) start[t + 1] += start[t];
  // start[t] walks on through task t while placing, and is set back after.
  for (size_t i = 0; i < count; ++i) place(i, start[task(i)]++);
  for (size_t t = tasks; t > 0; --t) start[t] = start[t - 1];
  start[0] = 0;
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

btScalar BatchSolver::solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies,
                                                    const btContactSolverInfo& info) {
  if (standInChanges)
    for (int i = 0; i < m_tmpSolverBodyPool.size(); ++i) {
      const btSolverBody& b = m_tmpSolverBodyPool[i];
      if (b.m_originalBody && b.m_originalBody->getUserIndex() >= 0)
        standInChanges[b.m_originalBody->getUserIndex()] = {b.m_deltaLinearVelocity,
                                                            b.m_deltaAngularVelocity};
    }
  return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyFinish(bodies, numBodies,
                                                                            info);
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
  Batch batch{static_cast<uint32_t>(_bodies.size()),      static_cast<uint32_t>(numBodies),
              static_cast<uint32_t>(_manifolds.size()),   static_cast<uint32_t>(numManifolds),
              static_cast<uint32_t>(_constraints.size()), static_cast<uint32_t>(numConstraints)};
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
  solver.solveGroup(_rest.data() + batch.rest, static_cast<int>(batch.rests),
                    _restManifolds.data() + batch.restManifold,
                    static_cast<int>(batch.restManifolds), _constraints.data() + batch.constraint,
                    static_cast<int>(batch.constraints), info, draw, _dispatcher);
}

IslandSolver::Slot* IslandSolver::TakeSlot() {
  std::lock_guard<std::mutex> lock(_freeMutex);
  Slot* slot = _free.back();
  _free.pop_back();
  return slot;
}

void IslandSolver::GiveBack(Slot* slot) {
  std::lock_guard<std::mutex> lock(_freeMutex);
  _free.push_back(slot);
}

IslandSolver::Role* IslandSolver::RoleOf(const btCollisionObject* body) {
  const int index = body->getWorldArrayIndex();
  if (index < 0) return nullptr;
  if (static_cast<size_t>(index) >= _roles.size()) _roles.resize(static_cast<size_t>(index) + 1);
  Role& role = _roles[static_cast<size_t>(index)];
  if (role.stamp != _stamp) role = Role{_stamp};
  return &role;
}

void IslandSolver::SetYieldingApart() {
  _yielding.clear();
  _unsorted.clear();
  _owner.clear();
  _rest.clear();
  _restManifolds.clear();
  if (++_stamp == 0) {  // the stamps went round: forget them all
    _roles.assign(_roles.size(), Role{});
    _stamp = 1;
  }
  for (Batch& batch : _batches) SplitBatch(batch);
  FormTasks();
}

void IslandSolver::SplitBatch(Batch& batch) {
  batch.rest = static_cast<uint32_t>(_rest.size());
  batch.restManifold = static_cast<uint32_t>(_restManifolds.size());
  btCollisionObject** bodies = _bodies.data() + batch.body;
  btPersistentManifold** manifolds = _manifolds.data() + batch.manifold;
  // A batch that touches a kinematic body is solved whole, in order.
  if (batch.inOrder) {
    _rest.insert(_rest.end(), bodies, bodies + batch.bodies);
    _restManifolds.insert(_restManifolds.end(), manifolds, manifolds + batch.manifolds);
    batch.rests = batch.bodies;
    batch.restManifolds = batch.manifolds;
    return;
  }
  constexpr int32_t kMaybe = -2, kTouchesAnother = -3;
  for (uint32_t i = 0; i < batch.bodies; ++i)
    if (bodies[i]->getUserIndex2() == kYieldingBody && Moving(bodies[i]))
      if (Role* role = RoleOf(bodies[i])) role->yielding = kMaybe;
  auto yieldingMark = [this](const btCollisionObject* body) {
    Role* role = Moving(body) ? RoleOf(body) : nullptr;
    return role ? role->yielding : -1;
  };
  // Yielding bodies in touch with each other, or held by a joint, are
  // solved with the rest.
  for (uint32_t i = 0; i < batch.manifolds; ++i) {
    const btPersistentManifold* m = manifolds[i];
    if (m->getNumContacts() == 0 || yieldingMark(m->getBody0()) > -2 ||
        yieldingMark(m->getBody1()) > -2)
      continue;
    RoleOf(m->getBody0())->yielding = kTouchesAnother;
    RoleOf(m->getBody1())->yielding = kTouchesAnother;
  }
  for (uint32_t i = 0; i < batch.constraints; ++i) {
    btTypedConstraint* c = _constraints[batch.constraint + i];
    for (const btCollisionObject* body :
         {static_cast<const btCollisionObject*>(&c->getRigidBodyA()),
          static_cast<const btCollisionObject*>(&c->getRigidBodyB())})
      if (yieldingMark(body) < -1) RoleOf(body)->yielding = -1;
  }
  for (uint32_t i = 0; i < batch.bodies; ++i) {
    Role* role = RoleOf(bodies[i]);
    if (role && role->yielding == kMaybe) {
      role->yielding = static_cast<int32_t>(_yielding.size());
      _yielding.push_back(bodies[i]);
    } else {
      if (role) role->yielding = -1;
      _rest.push_back(bodies[i]);
    }
  }
  for (uint32_t i = 0; i < batch.manifolds; ++i) {
    btPersistentManifold* m = manifolds[i];
    const int32_t y0 = yieldingMark(m->getBody0());
    const int32_t y1 = yieldingMark(m->getBody1());
    if (y0 < 0 && y1 < 0) {
      _restManifolds.push_back(m);
    } else if (m->getNumContacts() > 0) {  // an empty one would only set up its bodies
      _unsorted.push_back(Lean{m, {-1, -1}});
      _owner.push_back(static_cast<uint32_t>(std::max(y0, y1)));
    }
  }
  batch.rests = static_cast<uint32_t>(_rest.size()) - batch.rest;
  batch.restManifolds = static_cast<uint32_t>(_restManifolds.size()) - batch.restManifold;
}

uint32_t IslandSolver::Group(uint32_t node) {
  while (_parent[node] != node) node = _parent[node] = _parent[_parent[node]];
  return node;
}

void IslandSolver::FormTasks() {
  // Groups: a yielding body joins each moving body it leans on (one that
  // does not yield and has a mass), so each body leant on is in one group.
  const auto yielding = static_cast<uint32_t>(_yielding.size());
  _parent.resize(yielding);
  for (uint32_t i = 0; i < yielding; ++i) _parent[i] = i;
  _nodeBody.clear();
  for (size_t i = 0; i < _unsorted.size(); ++i) {
    Lean& lean = _unsorted[i];
    for (int side = 0; side < 2; ++side) {
      const btCollisionObject* body =
          side == 0 ? lean.manifold->getBody0() : lean.manifold->getBody1();
      const btRigidBody* rigid = btRigidBody::upcast(body);
      Role* role = Moving(body) && rigid && rigid->getInvMass() != 0 ? RoleOf(body) : nullptr;
      if (!role || role->yielding >= 0) continue;
      if (role->node < 0) {
        role->node = static_cast<int32_t>(yielding + _nodeBody.size());
        _nodeBody.push_back(const_cast<btRigidBody*>(rigid));
        _parent.push_back(static_cast<uint32_t>(role->node));
      }
      lean.standIn[side] = role->node;  // for now the node, made local below
      const uint32_t a = Group(_owner[i]), b = Group(static_cast<uint32_t>(role->node));
      if (a != b) _parent[std::max(a, b)] = std::min(a, b);
    }
  }
  // Whole groups go into tasks, in the order of their first yielding body.
  const size_t nodes = _parent.size();
  _size.assign(nodes, 0);
  for (uint32_t i = 0; i < yielding; ++i) ++_size[Group(i)];
  _task.assign(nodes, -1);
  int32_t tasks = 0;
  uint32_t fill = 0;
  for (uint32_t i = 0; i < yielding; ++i) {
    const uint32_t g = Group(i);
    if (_task[g] >= 0) continue;
    if (tasks == 0 || fill + _size[g] > kYieldingTask) {
      ++tasks;
      fill = 0;
    }
    _task[g] = tasks - 1;
    fill += _size[g];
  }
  const auto taskCount = static_cast<size_t>(tasks);
  auto taskOf = [this](uint32_t node) { return static_cast<size_t>(_task[Group(node)]); };
  // The yielding bodies, the leans and the bodies leant on, task by task,
  // each in the order it came.
  _grouped.resize(yielding);
  SortByTask(
      _taskBodies, taskCount, yielding, [&](size_t i) { return taskOf(static_cast<uint32_t>(i)); },
      [&](size_t i, uint32_t at) { _grouped[at] = _yielding[i]; });
  _leantOn.resize(_nodeBody.size());
  _local.resize(_nodeBody.size());
  SortByTask(
      _taskStandIns, taskCount, _nodeBody.size(),
      [&](size_t i) { return taskOf(static_cast<uint32_t>(yielding + i)); },
      [&](size_t i, uint32_t at) {
        _leantOn[at] = _nodeBody[i];
        _local[i] = at;
      });
  for (size_t i = 0; i < _local.size(); ++i)
    _local[i] -= _taskStandIns[taskOf(static_cast<uint32_t>(yielding + i))];
  _leans.resize(_unsorted.size());
  SortByTask(
      _taskManifolds, taskCount, _unsorted.size(), [&](size_t i) { return taskOf(_owner[i]); },
      [&](size_t i, uint32_t at) {
        Lean lean = _unsorted[i];
        for (int32_t& in : lean.standIn)
          if (in >= 0) in = static_cast<int32_t>(_local[static_cast<uint32_t>(in) - yielding]);
        _leans[at] = lean;
      });
  _changes.resize(_leantOn.size());
  FindSupports();
}

void IslandSolver::FindSupports() {
  // Where a body leant on rests on static bodies, its task carries the
  // yielding bodies' load down to them too.
  const auto yielding = static_cast<uint32_t>(_yielding.size());
  auto taskOf = [this](uint32_t node) { return static_cast<uint32_t>(_task[Group(node)]); };
  _unsortedSupports.clear();
  _supportTask.clear();
  for (btPersistentManifold* m : _restManifolds) {
    if (m->getNumContacts() == 0) continue;
    const btCollisionObject* b0 = m->getBody0();
    const btCollisionObject* b1 = m->getBody1();
    if (Moving(b0) == Moving(b1)) continue;
    const Role* role = RoleOf(Moving(b0) ? b0 : b1);
    if (!role || role->node < 0) continue;
    const auto node = static_cast<uint32_t>(role->node);
    const auto local = static_cast<int32_t>(_local[node - yielding]);
    _unsortedSupports.push_back(Lean{m, {Moving(b0) ? local : -1, Moving(b1) ? local : -1}});
    _supportTask.push_back(taskOf(node));
  }
  _supports.resize(_unsortedSupports.size());
  SortByTask(
      _taskSupports, _taskBodies.size() - 1, _unsortedSupports.size(),
      [&](size_t i) { return _supportTask[i]; },
      [&](size_t i, uint32_t at) { _supports[at] = _unsortedSupports[i]; });
}

void IslandSolver::SolveTask(size_t task, Slot& slot, const btContactSolverInfo& info,
                             btIDebugDraw* draw) {
  const uint32_t standIns = _taskStandIns[task];
  const uint32_t leantOn = _taskStandIns[task + 1] - standIns;
  slot.bodies.assign(_grouped.begin() + _taskBodies[task],
                     _grouped.begin() + _taskBodies[task + 1]);
  while (slot.standIns.size() < leantOn)
    slot.standIns.push_back(std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(1, nullptr, nullptr)));
  for (uint32_t i = 0; i < leantOn; ++i) {
    btRigidBody& in = *slot.standIns[i];
    SetStandIn(in, *_leantOn[standIns + i]);
    in.setUserIndex(static_cast<int>(i));
    slot.bodies.push_back(&in);
  }
  // The manifolds with a stand-in are solved as copies, their points
  // handed back after; the others as they are.
  const uint32_t begin = _taskManifolds[task], end = _taskManifolds[task + 1];
  const uint32_t supports = _taskSupports[task], supportsEnd = _taskSupports[task + 1];
  size_t copies = supportsEnd - supports;
  for (uint32_t i = begin; i < end; ++i)
    copies += _leans[i].standIn[0] >= 0 || _leans[i].standIn[1] >= 0;
  slot.copies.resize(copies);
  slot.manifolds.clear();
  size_t copy = 0;
  auto standIn = [&](const Lean& lean, int side) -> const btCollisionObject* {
    if (lean.standIn[side] >= 0)
      return slot.standIns[static_cast<size_t>(lean.standIn[side])].get();
    return side == 0 ? lean.manifold->getBody0() : lean.manifold->getBody1();
  };
  // A support is solved afresh for the load alone: no push, no bounce, no
  // impulse kept from the rest's own solve, and nothing handed back.
  for (uint32_t i = supports; i < supportsEnd; ++i) {
    btPersistentManifold& m = slot.copies[copy++];
    m = *_supports[i].manifold;
    m.setBodies(standIn(_supports[i], 0), standIn(_supports[i], 1));
    for (int p = 0; p < m.getNumContacts(); ++p) {
      btManifoldPoint& point = m.getContactPoint(p);
      point.m_distance1 = std::max(point.m_distance1, btScalar(0));
      point.m_combinedRestitution = 0;
      point.m_appliedImpulse = 0;
      point.m_appliedImpulseLateral1 = 0;
      point.m_appliedImpulseLateral2 = 0;
    }
    slot.manifolds.push_back(&m);
  }
  for (uint32_t i = begin; i < end; ++i) {
    const Lean& lean = _leans[i];
    if (lean.standIn[0] < 0 && lean.standIn[1] < 0) {
      slot.manifolds.push_back(lean.manifold);
      continue;
    }
    btPersistentManifold& m = slot.copies[copy++];
    m = *lean.manifold;
    m.setBodies(standIn(lean, 0), standIn(lean, 1));
    slot.manifolds.push_back(&m);
  }
  slot.solver.standInChanges = _changes.data() + standIns;
  slot.solver.solveGroup(slot.bodies.data(), static_cast<int>(slot.bodies.size()),
                         slot.manifolds.data(), static_cast<int>(slot.manifolds.size()), nullptr, 0,
                         info, draw, _dispatcher);
  slot.solver.standInChanges = nullptr;
  copy = supportsEnd - supports;
  for (uint32_t i = begin; i < end; ++i) {
    const Lean& lean = _leans[i];
    if (lean.standIn[0] < 0 && lean.standIn[1] < 0) continue;
    const btPersistentManifold& m = slot.copies[copy++];
    for (int p = 0; p < m.getNumContacts(); ++p)
      lean.manifold->getContactPoint(p) = m.getContactPoint(p);
  }
}

void IslandSolver::allSolved(const btContactSolverInfo& info, btIDebugDraw* draw) {
  WorkerPool& workers = WorkerPool::Shared();
  // A solver for each thread that may take a share, kept for the next steps.
  const size_t threads = static_cast<size_t>(workers.workerCount()) + 1;
  while (_slots.size() < threads) {
    _slots.push_back(std::make_unique<Slot>());
    _free.push_back(_slots.back().get());
  }
  SetYieldingApart();
  _shared.clear();
  for (uint32_t i = 0; i < _batches.size(); ++i)
    if (!_batches[i].inOrder) _shared.push_back(i);
  // Largest first, so that no thread is left with a big batch at the end.
  auto work = [this](uint32_t i) { return _batches[i].rests + 2 * _batches[i].restManifolds; };
  std::sort(_shared.begin(), _shared.end(),
            [&](uint32_t x, uint32_t y) { return work(x) != work(y) ? work(x) > work(y) : x < y; });
  workers.ParallelFor(_shared.size(), 1, [&](size_t begin, size_t end) {
    Slot* slot = TakeSlot();
    for (size_t k = begin; k < end; ++k) Solve(_batches[_shared[k]], slot->solver, info, draw);
    GiveBack(slot);
  });
  _lastBatches = static_cast<int>(_batches.size());
  _lastInOrder = _lastBatches - static_cast<int>(_shared.size());
  BatchSolver& own = _slots.front()->solver;
  for (const Batch& batch : _batches)
    if (batch.inOrder) Solve(batch, own, info, draw);
  // Then the yielding bodies, task by task side by side, against what the
  // others now do; the bodies they lean on take their stand-ins' changes.
  workers.ParallelFor(_taskBodies.size() - 1, 1, [&](size_t begin, size_t end) {
    Slot* slot = TakeSlot();
    for (size_t t = begin; t < end; ++t) SolveTask(t, *slot, info, draw);
    GiveBack(slot);
  });
  for (size_t i = 0; i < _leantOn.size(); ++i) {
    btRigidBody& body = *_leantOn[i];
    body.setLinearVelocity(body.getLinearVelocity() + _changes[i].linear);
    body.setAngularVelocity(body.getAngularVelocity() + _changes[i].angular);
  }
}

}  // namespace rubble::physics_detail
