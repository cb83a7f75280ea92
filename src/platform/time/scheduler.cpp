#include "platform/time/scheduler.h"

#include <algorithm>

#include "platform/scene/behaviour.h"
#include "platform/time/time.h"

namespace rubble {

Scheduler::~Scheduler() {
  Clear();
}

void Scheduler::Clear() {
  while (!_invokes.empty()) _invokes.pop();
  for (auto& r : _routines) r.handle.destroy();
  _routines.clear();
}

void Scheduler::AddInvoke(Behaviour* target, void (Behaviour::*method)(), double due,
                          float repeat) {
  _invokes.push(Invoke{due, _seq++, target, method, repeat, target->_invokeEpoch});
  ++target->_pendingInvokes;
}

void Scheduler::AddRoutine(Behaviour* owner, Routine::Handle handle) {
  // A routine runs at once up to its first wait, as it would when called.
  handle.resume();
  if (handle.done()) {
    handle.destroy();
    return;
  }
  double now = TimeState::Get().time;
  _routines.push_back({owner, handle, now + handle.promise().waitSeconds});
}

void Scheduler::StopRoutines(Behaviour* owner) {
  // Only marked here: the routine asking may be the one running right now.
  for (auto* list : {&_routines, &_running})
    for (auto& r : *list)
      if (r.owner.Get() == owner) r.stopped = true;
}

void Scheduler::Run(double now) {
  while (!_invokes.empty() && _invokes.top().due <= now) {
    Invoke inv = _invokes.top();
    _invokes.pop();
    Behaviour* b = inv.target.Get();
    if (!b || inv.epoch != b->_invokeEpoch) continue;
    if (inv.repeat > 0) {
      inv.due += inv.repeat;
      inv.seq = _seq++;
      _invokes.push(inv);
    } else {
      --b->_pendingInvokes;
    }
    (b->*inv.method)();
  }

  // Advance the routines due now. Routines started meanwhile go to _routines
  // and wait for the next frame; _running never grows during the pass.
  _running.clear();
  std::swap(_running, _routines);
  for (RoutineEntry& r : _running) {
    if (!r.stopped && r.owner.Get() && r.resumeAt <= now) {
      r.handle.resume();
      r.resumeAt = now + r.handle.promise().waitSeconds;
    }
    if (r.stopped || !r.owner.Get() || r.handle.done())
      r.handle.destroy();
    else
      _routines.push_back(r);
  }
  _running.clear();
}

}  // namespace rubble
