#pragma once
#include <cstdint>
#include <memory>

#include "platform/application/engine_system.h"
#include "platform/math/vector3.h"

namespace rubble {

namespace physics_detail {
class World;
}

// Sleeping and waking thresholds. A body whose linear and angular speeds stay
// below the sleep speeds for timeToSleep seconds falls asleep on its own,
// whatever touches it; a sleeping body is woken by a contact from an awake
// body faster than wakeSpeed, by a force, a velocity set or a teleport, and
// when a collider or body touching it is removed, disabled or switched.
struct PhysicsSettings {
  float sleepLinearSpeed = 0.12f;   // units per second
  float sleepAngularSpeed = 0.25f;  // radians per second
  float timeToSleep = 1.0f;         // seconds
  float wakeSpeed = 0.6f;           // units per second
};

// The physics system: owns the Bullet world and steps it once per fixed step
// (0.02 s, no substeps). Each step: apply the changes made since the last one
// (bodies and colliders added, removed or switched; transforms the game moved),
// run the wheels, step Bullet, write awake bodies' poses to their transforms,
// sleep calm bodies, then collect contacts and triggers and call the
// behaviours (changes made in those calls are applied after the last call).
class PhysicsWorld final : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of the running engine, or null.
  static PhysicsWorld* Current();

  void FixedStep(float dt) override;

  const PhysicsSettings& settings() const;
  void SetSettings(const PhysicsSettings& s);
  int activeBodyCount() const;
  int sleepingBodyCount() const;
  // Steps taken so far.
  int stepCount() const;
  // Pairs of colliders whose bounds overlap, tracked from step to step.
  int trackedPairCount() const;
  // The last step's batches of simulation islands that the contact solver
  // had, and how many of them it solved on the stepping thread (those that
  // touch a kinematic body); the others were shared out to the workers.
  int solverBatchCount() const;
  int solverBatchesInOrder() const;
  // The last step's yielding bodies solved apart from the rest of their
  // islands, and the tasks they were shared out in.
  int solverYieldingCount() const;
  int solverYieldingTasks() const;
  // The last step's blocks of Bullet's contact manifolds, each read by one
  // worker (or by the stepping thread), and its bodies whose transforms were
  // placed as their poses were read, which the workers share out too.
  int contactBlockCount() const;
  int bodiesPlacedAsRead() const;
  // Pairs of colliders handed to their collision test so far, and pairs let
  // off it because their shapes' own boxes, points or faces stand apart.
  // Counted, not timed: the work of a collapse, whatever the machine.
  uint64_t testedPairCount() const;
  uint64_t apartPairCount() const;
  // Gives back memory kept for the busiest moments so far (the solver's
  // pools keep the size of the step with the most contacts); for a new scene.
  void ReleaseSpareMemory();

  physics_detail::World& impl() { return *_impl; }

 private:
  std::unique_ptr<physics_detail::World> _impl;
  PhysicsWorld* _previous = nullptr;
};

}  // namespace rubble
