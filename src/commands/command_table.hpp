#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "commands/arguments.hpp"
#include "commands/context.hpp"
#include "support/json.hpp"
#include "support/result.hpp"

namespace vyre::commands {

enum class Runs {
  Sync,        // runs to completion on the thread that delivers the page's requests, in arrival order
  Async,       // runs on the worker pool; the reply comes back when the work ends
  Interactive  // starts on the main thread and answers later, when the user has acted (native dialogs)
};

using Reply = std::function<void(Result<Json>)>;
using Handler = Result<Json> (*)(const Arguments&, const Context&);
using InteractiveHandler = void (*)(const Arguments&, const Context&, Reply);

struct Command {
  std::string_view name;
  Runs runs;
  std::span<const ArgSpec> args;
  Handler handler = nullptr;                 // Sync and Async
  InteractiveHandler interactive = nullptr;  // Interactive
};

// Every command the page (and vyrectl) can call. The one place that knows names, argument keys and kinds.
std::span<const Command> command_table();

const Command* find_command(std::span<const Command> table, std::string_view name);

}  // namespace vyre::commands
