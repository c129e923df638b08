#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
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
  // Each helper is woken through a signal of its own: a count of the times it was woken, which it watches for a
  // moment after each round (a step's loops follow one another closely) and then sleeps on.
  struct Helper {
    std::atomic<std::uint32_t> woken{0};
    std::thread thread;
  };
  static void wake(Helper& helper);

  void take_blocks();
  // Wakes the helpers below `waker` (0 is the calling thread, helper h is h + 1) in a tree, two by each, so that
  // no thread spends long waking the others.
  void wake_below(std::size_t waker);
  void help(std::size_t helper);

  std::vector<std::unique_ptr<Helper>> helpers_;
  // Set before a round's helpers are woken, and read by them only during it.
  const Body* body_ = nullptr;
  std::size_t count_ = 0;
  std::size_t block_ = kBlock;
  std::size_t round_helpers_ = 0;  // how many helpers take part in the round
  bool stopping_ = false;
  std::atomic<std::size_t> next_{0};
  // The helpers of the current round that have not finished it.
  std::atomic<std::uint32_t> working_{0};
};

}  // namespace vyre::graph
