#include "graph/parallel_loop.hpp"

#include <algorithm>
#include <chrono>

namespace vyre::graph {
namespace {

// How long a thread watches for a signal before it sleeps on it: long enough to span the gap between two loops of
// a step, where waking a sleeping thread would cost more than the loop, and short. While it watches it yields its
// core at every look, so a thread that shares a core with it (another program's, or one of the loop's) loses little.
constexpr auto kWatch = std::chrono::microseconds(50);

// Waits until `signal` is no longer `seen`: watching it for a moment, then asleep.
void await_change(const std::atomic<std::uint32_t>& signal, std::uint32_t seen) {
  const auto until = std::chrono::steady_clock::now() + kWatch;
  for (int look = 0; signal.load(std::memory_order_acquire) == seen; ++look) {
    if (look % 8 == 7 && std::chrono::steady_clock::now() >= until) {
      signal.wait(seen, std::memory_order_acquire);
      return;
    }
    std::this_thread::yield();
  }
}

}  // namespace

ParallelLoop::ParallelLoop(unsigned threads) {
  for (unsigned helper = 1; helper < threads; ++helper) helpers_.push_back(std::make_unique<Helper>());
  for (std::size_t helper = 0; helper < helpers_.size(); ++helper) {
    helpers_[helper]->thread = std::thread([this, helper] { help(helper); });
  }
}

ParallelLoop::~ParallelLoop() {
  stopping_ = true;
  for (auto& helper : helpers_) wake(*helper);
  for (auto& helper : helpers_) helper->thread.join();
}

void ParallelLoop::run(std::size_t count, const Body& body, std::size_t block) {
  if (helpers_.empty() || count <= block) {
    body(0, count);
    return;
  }
  // Helpers beyond one per block would find nothing to do.
  const std::size_t blocks = (count + block - 1) / block;
  body_ = &body;
  count_ = count;
  block_ = block;
  round_helpers_ = std::min(helpers_.size(), blocks - 1);
  next_.store(0, std::memory_order_relaxed);
  working_.store(static_cast<std::uint32_t>(round_helpers_), std::memory_order_relaxed);
  wake_below(0);
  take_blocks();
  // Every woken helper takes part, even one that finds every block taken, so none reads this round's body later.
  for (std::uint32_t left = working_.load(); left != 0; left = working_.load()) await_change(working_, left);
  body_ = nullptr;
}

void ParallelLoop::wake_below(std::size_t waker) {
  for (std::size_t woken = 2 * waker + 1; woken <= 2 * waker + 2 && woken <= round_helpers_; ++woken) {
    wake(*helpers_[woken - 1]);
  }
}

void ParallelLoop::wake(Helper& helper) {
  helper.woken.fetch_add(1, std::memory_order_release);
  helper.woken.notify_one();
}

void ParallelLoop::take_blocks() {
  for (;;) {
    const std::size_t begin = next_.fetch_add(block_, std::memory_order_relaxed);
    if (begin >= count_) return;
    (*body_)(begin, std::min(begin + block_, count_));
  }
}

void ParallelLoop::help(std::size_t helper) {
  std::uint32_t seen = 0;
  for (;;) {
    await_change(helpers_[helper]->woken, seen);
    ++seen;
    if (stopping_) return;
    wake_below(helper + 1);
    take_blocks();
    if (working_.fetch_sub(1, std::memory_order_acq_rel) == 1) working_.notify_one();
  }
}

}  // namespace vyre::graph
