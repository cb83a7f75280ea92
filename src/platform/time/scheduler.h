#pragma once
#include <cstddef>
#include <cstdint>
#include <queue>
#include <vector>

#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace rubble {

class Behaviour;

// Delayed calls and routines of behaviours. Delayed calls sit in a queue
// ordered by due time (then by the order they were made); cancelling bumps
// the behaviour's epoch so its queued calls are dropped when they come up.
class Scheduler {
 public:
  ~Scheduler();
  void AddInvoke(Behaviour* target, void (Behaviour::*method)(), double due, float repeat);
  void AddRoutine(Behaviour* owner, Routine::Handle handle);
  void StopRoutines(Behaviour* owner);
  // Runs the delayed calls due at `now`, then advances the routines.
  void Run(double now);
  size_t PendingInvokes() const { return _invokes.size(); }
  size_t ActiveRoutines() const { return _routines.size(); }
  void Clear();

 private:
  struct Invoke {
    double due;
    uint64_t seq;
    Ref<Behaviour> target;
    void (Behaviour::*method)();
    float repeat;
    uint32_t epoch;
    bool operator>(const Invoke& o) const { return due != o.due ? due > o.due : seq > o.seq; }
  };
  struct RoutineEntry {
    Ref<Behaviour> owner;
    Routine::Handle handle;
    double resumeAt;
    bool stopped = false;
  };
  std::priority_queue<Invoke, std::vector<Invoke>, std::greater<Invoke>> _invokes;
  std::vector<RoutineEntry> _routines;
  std::vector<RoutineEntry> _running;
  uint64_t _seq = 0;
};

}  // namespace rubble
