#include "graph/parallel_loop.hpp"

#include <algorithm>

namespace vyre::graph {

ParallelLoop::ParallelLoop(unsigned threads) {
  for (unsigned helper = 1; helper < threads; ++helper) helpers_.push_back(std::make_unique<Helper>());
  for (std::size_t helper = 0; helper < helpers_.size(); ++helper) {
    helpers_[helper]->thread = std::thread([this, helper] { help(helper); });
  }
}

ParallelLoop::~ParallelLoop() {
  stopping_ = true;
  for (auto& helper : helpers_) helper->wake.release();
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
  woken_ = std::min(helpers_.size(), blocks - 1);
  next_.store(0, std::memory_order_relaxed);
  working_.store(woken_, std::memory_order_relaxed);
  wake_below(0);
  take_blocks();
  // Every woken helper takes part, even one that finds every block taken, so none reads this round's body later.
  for (std::size_t left = working_.load(); left != 0; left = working_.load()) working_.wait(left);
  body_ = nullptr;
}

void ParallelLoop::wake_below(std::size_t waker) {
  for (std::size_t woken = 2 * waker + 1; woken <= 2 * waker + 2 && woken <= woken_; ++woken) {
    helpers_[woken - 1]->wake.release();
  }
}

void ParallelLoop::take_blocks() {
  for (;;) {
    const std::size_t begin = next_.fetch_add(block_, std::memory_order_relaxed);
    if (begin >= count_) return;
    (*body_)(begin, std::min(begin + block_, count_));
  }
}

void ParallelLoop::help(std::size_t helper) {
  for (;;) {
    helpers_[helper]->wake.acquire();
    if (stopping_) return;
    wake_below(helper + 1);
    take_blocks();
    if (working_.fetch_sub(1) == 1) working_.notify_one();
  }
}

}  // namespace vyre::graph
