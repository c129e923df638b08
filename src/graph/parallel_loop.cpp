#include "graph/parallel_loop.hpp"

#include <algorithm>

namespace vyre::graph {
ParallelLoop::ParallelLoop(unsigned threads) {
  for (unsigned helper = 1; helper < threads; ++helper) helpers_.emplace_back([this] { help(); });
}

ParallelLoop::~ParallelLoop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& helper : helpers_) helper.join();
}

void ParallelLoop::run(std::size_t count, const Body& body, std::size_t block) {
  if (helpers_.empty() || count <= block) {
    body(0, count);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    body_ = &body;
    count_ = count;
    block_ = block;
    next_ = 0;
    working_ = static_cast<unsigned>(helpers_.size());
    ++round_;
  }
  wake_.notify_all();
  take_blocks();
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return working_ == 0; });
  body_ = nullptr;
}

void ParallelLoop::take_blocks() {
  for (;;) {
    const std::size_t begin = next_.fetch_add(block_);
    if (begin >= count_) return;
    (*body_)(begin, std::min(begin + block_, count_));
  }
}

void ParallelLoop::help() {
  std::uint64_t seen = 0;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || round_ != seen; });
    if (stopping_) return;
    seen = round_;
    lock.unlock();
    take_blocks();
    lock.lock();
    if (--working_ == 0) done_.notify_one();
  }
}

}  // namespace vyre::graph
