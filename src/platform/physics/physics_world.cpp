/*
 * Runs the physics simulation as an engine system and makes the newest world reachable through one
 * global pointer. Constructing a world puts it in front of the previous one, and destroying it
 * puts that one back, so nested worlds must end in reverse order. The step and the counters pass
 * straight through to the implementation.
 */
#include "platform/physics/physics_world.h"

#include "platform/application/engine.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/scene/scene_graph.h"

namespace rubble {
namespace {
PhysicsWorld* gWorld = nullptr;
}

namespace physics_detail {
World* CurrentWorld() {
  return gWorld ? &gWorld->impl() : nullptr;
}
}  // namespace physics_detail

// `_previous` takes the old pointer here, before the body overwrites `gWorld`.
PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<physics_detail::World>()), _previous(gWorld) {
  gWorld = this;
  // Components that came alive before the world did join it now.
  if (SceneGraph::HasCurrent()) {
    auto& graph = SceneGraph::Current();
    // Disabled components are skipped: a body reports itself when it is enabled later.
    for (Rigidbody* b : graph.FindObjectsOfType<Rigidbody>())
      if (b->IsActiveAndEnabled()) _impl->BodyChanged(b);
    for (Collider* c : graph.FindObjectsOfType<Collider>())
      if (c->IsActiveAndEnabled()) _impl->ColliderChanged(c);
    for (Joint* j : graph.FindObjectsOfType<Joint>())
      if (j->IsActiveAndEnabled()) _impl->JointChanged(j);
  }
}

PhysicsWorld::~PhysicsWorld() {
  // Components outliving the world (the scene goes after the systems) find none.
  gWorld = _previous;
  _impl.reset();
}

PhysicsWorld* PhysicsWorld::Current() {
  return gWorld;
}

void PhysicsWorld::FixedStep(float dt) {
  _impl->Step(dt);
  // Without an engine the world still steps; just the statistics are left out.
  if (Engine::HasCurrent()) {
    FrameStats& stats = Engine::Current().mutableStats();
    // Kinematic bodies count as active here, along with the awake ones.
    stats.activeBodies = _impl->activeBodies();
    stats.sleepingBodies = _impl->sleepingBodies();
  }
}

// The reference points into the world: it shows later SetSettings calls and ends with the world.
const PhysicsSettings& PhysicsWorld::settings() const {
  return _impl->settings;
}
void PhysicsWorld::SetSettings(const PhysicsSettings& s) {
  _impl->settings = s;
}
int PhysicsWorld::activeBodyCount() const {
  return _impl->activeBodies();
}
int PhysicsWorld::sleepingBodyCount() const {
  return _impl->sleepingBodies();
}
int PhysicsWorld::stepCount() const {
  return _impl->steps();
}
int PhysicsWorld::trackedPairCount() const {
  return _impl->trackedPairs();
}
int PhysicsWorld::solverBatchCount() const {
  return _impl->solver().lastBatches();
}
int PhysicsWorld::solverBatchesInOrder() const {
  return _impl->solver().lastInOrder();
}
int PhysicsWorld::solverYieldingCount() const {
  return _impl->solver().lastYielding();
}
int PhysicsWorld::solverYieldingTasks() const {
  return _impl->solver().lastYieldingTasks();
}
int PhysicsWorld::contactBlockCount() const {
  return _impl->contactBlocks();
}
int PhysicsWorld::bodiesPlacedAsRead() const {
  return _impl->placedAsRead();
}
uint64_t PhysicsWorld::testedPairCount() const {
  return _impl->dispatcher().testedPairs();
}
uint64_t PhysicsWorld::apartPairCount() const {
  return _impl->dispatcher().apartPairs();
}
void PhysicsWorld::ReleaseSpareMemory() {
  _impl->ReleaseSolverPools();
}

}  // namespace rubble
