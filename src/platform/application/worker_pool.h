#pragma once
// The engine's worker threads. Parts of a frame that run no game code and
// touch only their own items (narrow-phase collision of contact pairs, for
// one) are split into chunks that a few worker threads and the calling
// thread run together; ParallelFor returns when every chunk is done, so the
// game's behaviours still run on the one main loop, one after another.
// With no workers (one core, or SetWorkerCount(0)) the chunks simply run on
// the calling thread, in order.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace rubble {

class WorkerPool {
 public:
  // The pool every engine part shares; as many workers as the machine has
  // cores beside the main one, at most three.
  static WorkerPool& Shared();
  explicit WorkerPool(int workers);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  int workerCount() const { return static_cast<int>(_threads.size()); }
  void SetWorkerCount(int workers);
  // How many times a worker has taken part in a call so far.
  uint64_t workerJoins();

  // Calls body(begin, end) over [0, count) in chunks of about `grain` items,
  // on this thread and as many workers as there are further chunks; returns
  // when all are done. Called again from inside a body (or from two threads
  // at once), it runs on the caller.
  template <class F>
  void ParallelFor(size_t count, size_t grain, F&& body) {
    using Fn = std::remove_reference_t<F>;  // a named lambda comes as a reference
    auto call = [](void* f, size_t begin, size_t end) { (*static_cast<Fn*>(f))(begin, end); };
    Run(count, grain, call, const_cast<void*>(static_cast<const void*>(&body)));
  }

 private:
  using Body = void (*)(void*, size_t, size_t);
  void Run(size_t count, size_t grain, Body body, void* context);
  // Runs jobs newer than `seen`, the job count when the thread started.
  void Work(uint64_t seen);
  void TakeChunks();
  void Start(int workers);
  void Stop();

  std::vector<std::thread> _threads;
  std::mutex _mutex;
  std::condition_variable _wake, _done;
  bool _quit = false;
  uint64_t _job = 0;  // grows with every ParallelFor, so workers see a new one
  int _open = 0;      // workers the current job still takes
  int _active = 0;    // workers on the current job
  uint64_t _joins = 0;
  Body _body = nullptr;
  void* _context = nullptr;
  size_t _count = 0, _grain = 1;
  std::atomic<size_t> _next{0};
  std::atomic<bool> _running{false};
};

}  // namespace rubble
