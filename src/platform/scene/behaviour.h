#pragma once
#include <cstdint>

#include "platform/scene/component.h"
#include "platform/time/routine.h"

namespace rubble {

struct Collision;
class Collider;

// A game component with the engine's callbacks. The engine calls, when a
// behaviour defines them: Awake (once, when first active), OnEnable/OnDisable,
// Start (once, before its first Update), Update every frame, FixedUpdate every
// physics step, LateUpdate after every frame, contact and trigger callbacks,
// particle hits, visibility changes and OnDestroy. An inactive object gets no
// calls. Delayed calls and routines belong to the behaviour and end with it.
class Behaviour : public Component {
 public:
  ~Behaviour() override;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() { _noUpdate = true; }
  virtual void FixedUpdate() { _noFixedUpdate = true; }
  virtual void LateUpdate() { _noLateUpdate = true; }
  virtual void OnDestroy() {}
  // The engine's defaults note that the behaviour does not take the call,
  // so contacts that nobody takes are not even put together.
  virtual void OnCollisionEnter(const Collision&) { _declined |= kDeclinesCollisionEnter; }
  virtual void OnCollisionStay(const Collision&) { _declined |= kDeclinesCollisionStay; }
  virtual void OnCollisionExit(const Collision&) { _declined |= kDeclinesCollisionExit; }
  virtual void OnTriggerEnter(Collider*) { _declined |= kDeclinesTriggerEnter; }
  virtual void OnTriggerStay(Collider*) { _declined |= kDeclinesTriggerStay; }
  virtual void OnTriggerExit(Collider*) { _declined |= kDeclinesTriggerExit; }
  // A particle of `effectObject`'s particle system hit this object (or this
  // object's particle system hit `effectObject`).
  virtual void OnParticleCollision(class SceneObject* other) {}
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}

  // Calls `method` after `delay` seconds of game time.
  template <class T>
  void Invoke(void (T::*method)(), float delay) {
    ScheduleInvoke(static_cast<void (Behaviour::*)()>(method), delay, -1.0f);
  }
  // Calls `method` after `delay` seconds, then every `rate` seconds.
  template <class T>
  void InvokeRepeating(void (T::*method)(), float delay, float rate) {
    ScheduleInvoke(static_cast<void (Behaviour::*)()>(method), delay, rate);
  }
  // Cancels every pending delayed call of this behaviour.
  void CancelInvoke();
  bool IsInvoking() const { return _pendingInvokes > 0; }

  // Runs a routine: it advances once per frame (or after its waits) until it
  // ends, its behaviour is destroyed or its object is deactivated.
  void StartRoutine(Routine routine);
  void StopAllRoutines();

  bool HasStarted() const { return _started; }

  // Callbacks the behaviour turned out not to define (engine-internal).
  enum Declined : uint16_t {
    kDeclinesCollisionEnter = 1 << 0,
    kDeclinesCollisionStay = 1 << 1,
    kDeclinesCollisionExit = 1 << 2,
    kDeclinesTriggerEnter = 1 << 3,
    kDeclinesTriggerStay = 1 << 4,
    kDeclinesTriggerExit = 1 << 5,
  };
  bool Declines(uint16_t callback) const { return (_declined & callback) != 0; }

 protected:
  Behaviour() = default;
  void OnComponentAwake() override;
  void OnComponentEnable() override;
  void OnComponentDisable() override;
  void OnComponentDestroy() override;

 private:
  friend class SceneGraph;
  friend class Scheduler;
  void ScheduleInvoke(void (Behaviour::*method)(), float delay, float rate);

  bool _started = false;
  bool _noUpdate = false, _noFixedUpdate = false, _noLateUpdate = false;
  uint16_t _declined = 0;
  int32_t _listSlot[3] = {-1, -1, -1};
  int32_t _startSlot = -1;
  uint32_t _invokeEpoch = 0;
  int32_t _pendingInvokes = 0;
};

}  // namespace rubble
