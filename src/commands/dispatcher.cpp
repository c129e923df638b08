#include "commands/dispatcher.hpp"

#include <memory>

namespace vyre::commands {

void Dispatcher::dispatch(std::string_view name, const Json& payload, Reply reply) const {
  const Command* command = find_command(table_, name);
  if (command == nullptr) {
    reply(failure("unknown command `" + std::string(name) + "`"));
    return;
  }
  auto args = decode_arguments(command->name, command->args, payload);
  if (!args) {
    reply(failure(args.error()));
    return;
  }
  switch (command->runs) {
    case Runs::Sync:
      reply(command->handler(*args, context_));
      return;
    case Runs::Interactive:
      command->interactive(*args, context_, std::move(reply));
      return;
    case Runs::Async:
      pool_.submit([this, command, decoded = std::move(*args), reply = std::move(reply)] {
        reply(command->handler(decoded, context_));
      });
      return;
  }
}

}  // namespace vyre::commands
