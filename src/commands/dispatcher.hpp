#pragma once

#include <span>
#include <string_view>

#include "commands/command_table.hpp"
#include "support/worker_pool.hpp"

namespace vyre::commands {

// Routes a named request to its command. Sync and interactive commands start on the calling thread; async
// ones run on the pool and call `reply` from a worker thread, so a caller that needs its replies on one
// thread (the window) moves them there itself.
class Dispatcher {
 public:
  Dispatcher(Context context, std::span<const Command> table, support::WorkerPool& pool)
      : context_(std::move(context)), table_(table), pool_(pool) {}

  void dispatch(std::string_view name, const Json& payload, Reply reply) const;

  const Context& context() const { return context_; }

 private:
  Context context_;
  std::span<const Command> table_;
  support::WorkerPool& pool_;
};

}  // namespace vyre::commands
