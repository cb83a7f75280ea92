/*
 * Turns the component hooks into game callbacks and ties a behaviour to the current SceneGraph:
 * enabling joins its phase lists and Start queue, disabling leaves them and ends its routines.
 */
#include "platform/scene/behaviour.h"

#include "platform/scene/scene_graph.h"
#include "platform/time/time.h"

namespace rubble {

Behaviour::~Behaviour() = default;

void Behaviour::OnComponentAwake() {
  Awake();
}

void Behaviour::OnComponentEnable() {
  // Joins the lists before OnEnable runs, so a behaviour that disables itself inside OnEnable is
  // found and taken off again.
  SceneGraph::Current().Listen(this);
  OnEnable();
}

void Behaviour::OnComponentDisable() {
  OnDisable();
  auto& g = SceneGraph::Current();
  g.Unlisten(this);
  // Routines end when their object is switched off or the behaviour is disabled.
  g.scheduler().StopRoutines(this);
}

void Behaviour::OnComponentDestroy() {
  OnDestroy();
  CancelInvoke();
  SceneGraph::Current().scheduler().StopRoutines(this);
}

void Behaviour::ScheduleInvoke(void (Behaviour::*method)(), float delay, float rate) {
  // The due time is absolute: at time 12 a delay of 0.5 gives 12.5. Invoke passes a rate of -1 for
  // a single call.
  SceneGraph::Current().scheduler().AddInvoke(this, method, TimeState::Get().time + delay, rate);
}

void Behaviour::CancelInvoke() {
  ++_invokeEpoch;
  _pendingInvokes = 0;
}

void Behaviour::StartRoutine(Routine routine) {
  if (auto h = routine.Release()) SceneGraph::Current().scheduler().AddRoutine(this, h);
}

void Behaviour::StopAllRoutines() {
  SceneGraph::Current().scheduler().StopRoutines(this);
}

}  // namespace rubble
