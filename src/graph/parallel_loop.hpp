#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vyre::graph {

// Runs a loop over [0, count) in blocks on the calling thread and a few helper threads kept for the loop's owner's
// life, so a loop run once per simulation step does not start threads each time. Which thread takes which block
// varies from run to run: the body must give every index a result that depends on nothing but the index.
class ParallelLoop {
 public:
  using Body = std::function<void(std::size_t begin, std::size_t end)>;

  // `threads` counts the calling thread; 0 or 1 runs every loop on the calling thread alone.
  explicit ParallelLoop(unsigned threads);
  ParallelLoop(const ParallelLoop&) = delete;
  ParallelLoop& operator=(const ParallelLoop&) = delete;
  ~ParallelLoop();

  // Hands out [0, count) in blocks of `block` indexes (by default many, for a loop of light iterations).
  void run(std::size_t count, const Body& body, std::size_t block = kBlock);

  static constexpr std::size_t kBlock = 256;

 private:
  void take_blocks();
  void help();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::uint64_t round_ = 0;
  unsigned working_ = 0;
  bool stopping_ = false;
  const Body* body_ = nullptr;
  std::size_t count_ = 0;
  std::size_t block_ = kBlock;
  std::atomic<std::size_t> next_{0};
  std::vector<std::thread> helpers_;
};

}  // namespace vyre::graph
