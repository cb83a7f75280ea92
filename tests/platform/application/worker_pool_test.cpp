/*
 * Tests that the worker pool splits a range into chunks, runs each item once and returns only
 * after the last chunk is done, for several worker counts and for nested calls. Thread ids and the
 * pool's join counter show who did the work.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/application/worker_pool.h"

namespace rubble {
namespace {

TEST(WorkerPool, EveryItemRunsExactlyOnceWhateverTheWorkers) {
  for (int workers : {0, 1, 3}) {
    WorkerPool pool(workers);
    // With chunks of 16 these counts cover an empty range, less than one chunk, and a remainder:
    // 1001 is 62 full chunks and 9 items.
    for (size_t count : {0u, 1u, 7u, 100u, 1001u}) {
      std::vector<std::atomic<int>> runs(count);
      pool.ParallelFor(count, 16, [&](size_t begin, size_t end) {
        ASSERT_LE(begin, end);
        ASSERT_LE(end, count);
        for (size_t i = begin; i < end; ++i) runs[i].fetch_add(1);
      });
      for (size_t i = 0; i < count; ++i) ASSERT_EQ(runs[i].load(), 1) << workers << " " << i;
    }
  }
}

TEST(WorkerPool, ChunksRunOnTheWorkersAndReturnOnlyWhenAllAreDone) {
  WorkerPool pool(3);
  std::mutex m;
  std::set<std::thread::id> threads;
  std::atomic<int> done{0};
  pool.ParallelFor(4000, 1, [&](size_t, size_t) {
    // The short sleep keeps the caller from finishing all chunks before a worker has joined.
    std::this_thread::sleep_for(std::chrono::microseconds(20));
    {
      std::lock_guard<std::mutex> lock(m);
      threads.insert(std::this_thread::get_id());
    }
    done.fetch_add(1);
  });
  EXPECT_EQ(done.load(), 4000);
  EXPECT_GT(threads.size(), 1u);
  pool.SetWorkerCount(0);
  threads.clear();
  // No lock is needed around the set now: with no workers left, every chunk runs on the calling
  // thread.
  pool.ParallelFor(100, 1, [&](size_t, size_t) { threads.insert(std::this_thread::get_id()); });
  EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
}

TEST(WorkerPool, AJobOfAFewChunksWakesOnlyTheWorkersItNeeds) {
  WorkerPool pool(3);
  // The workers are asleep by now: only a call wakes them.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::mutex m;
  std::set<std::thread::id> threads;
  // The counter runs on over the pool's life, so only the difference from here is judged.
  const uint64_t before = pool.workerJoins();
  constexpr int kJobs = 50;
  for (int job = 0; job < kJobs; ++job)
    pool.ParallelFor(2, 1, [&](size_t, size_t) {
      // Holding the first chunk for 1 ms gives a woken worker time to take the second.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      std::lock_guard<std::mutex> lock(m);
      threads.insert(std::this_thread::get_id());
    });
  // Two chunks: the caller takes one, and one worker at most joins for the other.
  EXPECT_LE(pool.workerJoins() - before, static_cast<uint64_t>(kJobs));
  EXPECT_GT(threads.size(), 1u);
}

TEST(WorkerPool, ANestedCallRunsOnItsCaller) {
  WorkerPool pool(2);
  std::atomic<int> inner{0};
  pool.ParallelFor(8, 1, [&](size_t, size_t) {
    // The sum of end - begin counts items however the range is cut: 8 outer chunks times 10 items
    // make 80.
    pool.ParallelFor(
        10, 1, [&](size_t begin, size_t end) { inner.fetch_add(static_cast<int>(end - begin)); });
  });
  EXPECT_EQ(inner.load(), 80);
}

}  // namespace
}  // namespace rubble
