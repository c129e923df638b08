// vyrectl: runs one command of the desktop program's command table from a terminal.
//
//   vyrectl NAME ['JSON arguments' | -]
//
// With "-" the arguments are read from standard input: a large graph's arguments exceed what a command line holds.
// Prints the JSON answer on standard output, or the error text on standard error and exits with status 1.

#include <cstdio>
#include <future>
#include <iostream>
#include <string_view>

#include "commands/dispatcher.hpp"
#include "commands/reply_text.hpp"
#include "secrets/secret_store.hpp"

namespace {

constexpr int kUsageError = 2;

int usage() {
  std::cerr << "usage: vyrectl COMMAND ['JSON arguments' | -]\n\ncommands:\n";
  for (const auto& command : vyre::commands::command_table()) std::cerr << "  " << command.name << '\n';
  return kUsageError;
}

}  // namespace

// An exception out of here is a fault of the program, and the abort that reports it is what it should do.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main(int argc, char** argv) {
  if (argc < 2 || argc > 3 || std::string_view(argv[1]) == "--help") return usage();

  vyre::Json payload = nullptr;
  if (argc == 3) {
    const std::string_view given(argv[2]);
    payload = given == "-" ? vyre::Json::parse(std::cin, nullptr, /*allow_exceptions=*/false)
                           : vyre::Json::parse(given, nullptr, /*allow_exceptions=*/false);
    if (payload.is_discarded()) {
      std::cerr << "vyrectl: the arguments are not valid JSON\n";
      return kUsageError;
    }
  }

  // Declared before the pool, so that a job still waiting for a tunnel ends before the tunnels go.
  vyre::provisioning::SshTunnels tunnels;
  vyre::support::WorkerPool pool(2);
  vyre::commands::Context context;
  context.secret_store = &vyre::secrets::system_secret_store();
  context.tunnels = &tunnels;
  vyre::commands::Dispatcher dispatcher(std::move(context), vyre::commands::command_table(), pool);
  std::promise<vyre::commands::ReplyText> answer;
  auto reply = answer.get_future();
  dispatcher.dispatch(argv[1], std::move(payload),
                      [&answer](vyre::commands::ReplyText text) { answer.set_value(std::move(text)); });

  auto text = reply.get();
  if (!text) {
    std::cerr << text.error() << '\n';
    return 1;
  }
  // The answer arrives compact; a terminal reads it better indented.
  std::cout << vyre::commands::answer_text(vyre::Json::parse(*text), 2) << '\n';
  return 0;
}
