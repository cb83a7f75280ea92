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
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _body = body;
    _context = context;
    _count = count;
    _grain = grain;
    _next.store(0);
    _busy = workerCount();
    ++_job;
  }
  _wake.notify_all();
  TakeChunks();
  std::unique_lock<std::mutex> lock(_mutex);
  _done.wait(lock, [this] { return _busy == 0; });
  _running.store(false);
}

void WorkerPool::Work(uint64_t seen) {
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(_mutex);
      _wake.wait(lock, [&] { return _quit || _job != seen; });
      if (_quit) return;
      seen = _job;
    }
    TakeChunks();
    std::lock_guard<std::mutex> lock(_mutex);
    if (--_busy == 0) _done.notify_one();
  }
}

}  // namespace rubble
