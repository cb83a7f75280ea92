#include "platform/application/worker_pool.h"

#include <algorithm>

namespace rubble {

WorkerPool& WorkerPool::Shared() {
  static WorkerPool pool(
      std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 0, 3));
  return pool;
}

WorkerPool::WorkerPool(int workers) {
  Start(workers);
}

WorkerPool::~WorkerPool() {
  Stop();
}

void WorkerPool::SetWorkerCount(int workers) {
  workers = std::max(workers, 0);
  if (workers == workerCount()) return;
  Stop();
  Start(workers);
}

void WorkerPool::Start(int workers) {
  _quit = false;
  // A new thread waits for the next job, not one that ran before it started.
  for (int i = 0; i < workers; ++i) _threads.emplace_back([this, seen = _job] { Work(seen); });
}

void WorkerPool::Stop() {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _quit = true;
  }
  _wake.notify_all();
  for (std::thread& t : _threads) t.join();
  _threads.clear();
}

void WorkerPool::TakeChunks() {
  for (;;) {
    size_t begin = _next.fetch_add(_grain);
    if (begin >= _count) return;
    _body(_context, begin, std::min(begin + _grain, _count));
  }
}

void WorkerPool::Run(size_t count, size_t grain, Body body, void* context) {
  if (count == 0) return;
  grain = std::max<size_t>(grain, 1);
  bool idle = false;
  if (_threads.empty() || count <= grain || !_running.compare_exchange_strong(idle, true)) {
    body(context, 0, count);
    return;
  }
  // A worker for each chunk beside the caller's first: a job of a few chunks
  // leaves the other workers asleep, instead of waking them all to find
  // nothing left and waiting for the last of them to get there.
  const size_t chunks = (count + grain - 1) / grain;
  const int helpers = static_cast<int>(std::min(chunks - 1, _threads.size()));
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _body = body;
    _context = context;
    _count = count;
    _grain = grain;
    _next.store(0);
    _open = helpers;
    ++_job;
  }
  if (helpers == workerCount()) {
    _wake.notify_all();
  } else {
    for (int i = 0; i < helpers; ++i) _wake.notify_one();
  }
  TakeChunks();
  std::unique_lock<std::mutex> lock(_mutex);
  _open = 0;  // every chunk is taken: a worker waking late stays out
  _done.wait(lock, [this] { return _active == 0; });
  _running.store(false);
}

void WorkerPool::Work(uint64_t seen) {
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(_mutex);
      _wake.wait(lock, [&] { return _quit || (_job != seen && _open > 0); });
      if (_quit) return;
      seen = _job;
      --_open;
      ++_active;
      ++_joins;
    }
    TakeChunks();
    std::lock_guard<std::mutex> lock(_mutex);
    if (--_active == 0) _done.notify_one();
  }
}

uint64_t WorkerPool::workerJoins() {
  std::lock_guard<std::mutex> lock(_mutex);
  return _joins;
}

}  // namespace rubble
