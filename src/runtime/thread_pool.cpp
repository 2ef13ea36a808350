/*
 * Worker threads share one queue under mutex_: submit() appends a job and wakes one worker, and
 * work() takes the front job and runs it unlocked, so jobs may submit others.
 */
#include "runtime/thread_pool.h"

namespace vorn {

ThreadPool::ThreadPool(std::size_t threads) {
  // Without a thread, queued jobs would never run.
  if (threads == 0) threads = 1;
  threads_.reserve(threads);
  for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

ThreadPool::~ThreadPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& thread : threads_) thread.join();
}

void ThreadPool::submit(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

std::size_t ThreadPool::pendingJobs() const {
  std::lock_guard lock(mutex_);
  return jobs_.size() + running_;
}

void ThreadPool::work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;  // stopping, and nothing left to run
      job = std::move(jobs_.front());
      jobs_.pop_front();
      // Counted under the lock that removed it from the queue, so pendingJobs() cannot miss a job
      // between the two.
      ++running_;
    }
    job();
    job = nullptr;  // what it captured goes before it stops counting
    std::lock_guard lock(mutex_);
    --running_;
  }
}

}  // namespace vorn
