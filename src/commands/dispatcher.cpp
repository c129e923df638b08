/*
 * Turns a named request into a call of its command's handler and wraps the caller's `deliver` so
 * that it gets a single answer. `dispatch` looks the name up, decodes the payload against the
 * command's argument list, then starts the handler as its `runs` value says. All outcomes, from an
 * unknown name to a thrown exception, go through the same `Reply`.
 */
#include "commands/dispatcher.hpp"

#include <atomic>
#include <exception>
#include <memory>

#include "commands/reply_text.hpp"

namespace vyre::commands {
namespace {

ReplyText as_reply_text(const Result<Json>& result) {
  if (!result) return failure(error_text(result.error()));
  return answer_text(*result);
}

// The one reply of a request: later calls (an interactive command that answers and then throws) are dropped.
Reply once(Deliver deliver) {
  // Copies of the returned function share this flag, so an answer through one copy silences the
  // others, on whichever thread they run.
  auto answered = std::make_shared<std::atomic_flag>();
  return [answered, deliver = std::move(deliver)](Result<Json> result) {
    if (!answered->test_and_set()) deliver(as_reply_text(result));
  };
}

std::string internal_error(std::string_view command, std::string_view what) {
  std::string text = "`" + std::string(command) + "` stopped on an internal error";
  if (!what.empty()) text += ": " + std::string(what);
  return text;
}

// Runs a piece of a command so that an exception becomes the command's error text.
template <class Work>
void guarded(std::string_view command, const Reply& reply, Work&& work) noexcept {
  try {
    work();
  } catch (const std::exception& error) {
    reply(failure(internal_error(command, error.what())));
  } catch (...) {
    reply(failure(internal_error(command, "")));
  }
}

}  // namespace

void Dispatcher::dispatch(std::string_view name, Json payload, Deliver deliver) const {
  Reply reply = once(std::move(deliver));
  const Command* command = find_command(table_, name);
  if (command == nullptr) {
    reply(failure("unknown command `" + std::string(name) + "`"));
    return;
  }
  // Decoding comes before the switch, so bad arguments never start a handler, and their error is
  // delivered on the calling thread even for an async command.
  auto args = decode_arguments(command->name, command->args, std::move(payload));
  if (!args) {
    reply(failure(args.error()));
    return;
  }
  switch (command->runs) {
    case Runs::Sync: guarded(command->name, reply, [&] { reply(command->handler(*args, *context_)); }); return;
    case Runs::Interactive:
      guarded(command->name, reply, [&] { command->interactive(*args, *context_, reply); });
      return;
    case Runs::Async:
      // The job holds its own share of the context and owns the decoded arguments, but `command`
      // points into the table, which must outlive the job. It uses `command->name` because the
      // caller's `name` may be gone by then.
      pool_.submit([context = context_, command, decoded = std::move(*args), reply]() {
        guarded(command->name, reply, [&] { reply(command->handler(decoded, *context)); });
      });
      return;
  }
}

}  // namespace vyre::commands
