#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "commands/command_table.hpp"
#include "support/worker_pool.hpp"

namespace vyre::commands {

// A command's answer as it leaves the dispatcher: the result's JSON text, or the error text. Both are valid
// UTF-8 whatever bytes the command met on the way.
using ReplyText = Result<std::string>;
using Deliver = std::function<void(ReplyText)>;

// Routes a named request to its command. Sync and interactive commands start on the calling thread; async
// ones run on the pool and deliver from a worker thread, so a caller that needs its replies on one thread (the
// window) moves them there itself. Every request is answered exactly once: a command that throws answers with
// an error text instead of ending the program.
class Dispatcher {
 public:
  Dispatcher(Context context, std::span<const Command> table, support::WorkerPool& pool)
      : context_(std::make_shared<const Context>(std::move(context))), table_(table), pool_(pool) {}

  void dispatch(std::string_view name, Json payload, Deliver deliver) const;

 private:
  // Shared with the jobs on the pool, which may outlive the dispatcher while the program ends.
  std::shared_ptr<const Context> context_;
  std::span<const Command> table_;
  support::WorkerPool& pool_;
};

}  // namespace vyre::commands
