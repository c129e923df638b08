#include "support/worker_pool.hpp"

#include <algorithm>

namespace vyre::support {

WorkerPool::WorkerPool(std::size_t kept, std::chrono::milliseconds idle_limit) : idle_limit_(idle_limit) {
  std::lock_guard lock(mutex_);
  for (std::size_t i = 0; i < kept; ++i) {
    workers_.emplace_back([this] { run(/*kept=*/true); });
  }
}

WorkerPool::~WorkerPool() {
  std::list<std::jthread> workers;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    workers = std::move(workers_);
  }
  wake_.notify_all();
  workers.clear();  // joins
}

void WorkerPool::submit(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    join_retired();
    jobs_.push_back(std::move(job));
    if (idle_ < jobs_.size()) start_worker();
  }
  wake_.notify_one();
}

void WorkerPool::start_worker() {
  workers_.emplace_back([this] { run(/*kept=*/false); });
}

void WorkerPool::run(bool kept) {
  std::unique_lock lock(mutex_);
  for (;;) {
    ++idle_;
    const auto has_work = [this] { return stopping_ || !jobs_.empty(); };
    const bool woken = kept ? (wake_.wait(lock, has_work), true) : wake_.wait_for(lock, idle_limit_, has_work);
    --idle_;
    if (jobs_.empty()) {
      // Stopping, or an extra thread that found nothing to do for a while: it ends, and the next submit joins it.
      if (stopping_ || !woken) {
        if (!stopping_) retired_.push_back(std::this_thread::get_id());
        return;
      }
      continue;
    }
    auto job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    job();
    job = nullptr;  // what the job holds is released before the thread waits again
    lock.lock();
  }
}

void WorkerPool::join_retired() {
  for (auto id : retired_) {
    auto found = std::ranges::find(workers_, id, &std::jthread::get_id);
    if (found != workers_.end()) workers_.erase(found);  // joins a thread that is already on its way out
  }
  retired_.clear();
}

}  // namespace vyre::support
