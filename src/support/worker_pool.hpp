#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

namespace vyre::support {

// Threads for blocking work (health checks, installations, SSH probes) that must never run on the thread that
// serves the window. A job never waits behind another: when no thread is free the pool starts one more, so a
// handful of long installs cannot hold up a health check. Threads past the `kept` ones end after `idle_limit`
// without work. The destructor lets the queued jobs finish.
class WorkerPool {
 public:
  explicit WorkerPool(std::size_t kept, std::chrono::milliseconds idle_limit = std::chrono::seconds(30));
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;
  ~WorkerPool();

  void submit(std::function<void()> job);

 private:
  void start_worker();  // with mutex_ held
  void run(bool kept);
  void join_retired();  // with mutex_ held

  const std::chrono::milliseconds idle_limit_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::size_t idle_ = 0;
  bool stopping_ = false;
  std::list<std::jthread> workers_;
  std::vector<std::thread::id> retired_;
};

}  // namespace vyre::support
