#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/result.hpp"

namespace vyre::support {

struct ProcessOptions {
  // Bytes written to the child's standard input, which is then closed. Without it, standard input is
  // /dev/null, so a child that asks a question (a passphrase, a host key) gets end-of-file, not a hang.
  std::optional<std::string> input;
  // Variables set (or, with nullopt, removed) on top of this process's environment.
  std::map<std::string, std::optional<std::string>> environment;
  std::optional<std::filesystem::path> working_directory;
  // The child is killed when it runs longer; the result then says so.
  std::optional<std::chrono::milliseconds> timeout;
};

struct ProcessResult {
  int exit_code = -1;  // -1 when the child did not exit normally (killed by a signal or the timeout)
  bool timed_out = false;
  std::string output;  // standard output, raw bytes
  std::string errors;  // standard error, raw bytes

  bool succeeded() const { return exit_code == 0; }
};

// Runs a program directly with an argument list, never through a shell; the program is looked up on PATH
// when its name has no slash. Fails only when the program cannot be started (the error is the system's text,
// such as "No such file or directory").
Result<ProcessResult> run_process(const std::vector<std::string>& argv, const ProcessOptions& options = {});

// A child that keeps running beside this program and shares its standard input, output and error. Dropping
// the handle leaves the child running; only kill_and_wait ends it.
class BackgroundChild {
 public:
  // Starts `argv` directly (looked up on PATH, or on the PATH given in `environment`), with this process's
  // environment changed by `environment`. Fails with the system's text when the program cannot be started.
  static Result<BackgroundChild> start(const std::vector<std::string>& argv,
                                       const std::map<std::string, std::optional<std::string>>& environment);
  // The same with this process's environment and standard input on /dev/null, and a child that the system sends
  // SIGTERM when the thread that started it ends, however it ends: this program killed outright included, so the
  // child never outlives it (Linux; elsewhere it is started like any other).
  static Result<BackgroundChild> start_ending_with_thread(const std::vector<std::string>& argv);

  int pid() const { return pid_; }
  // Whether the child still runs, without waiting. An ended child is reaped; a failed check counts as ended.
  bool running();
  // The immediate, uncatchable kill, then a wait for the end; errors (it has already ended) are ignored.
  void kill_and_wait();

 private:
  explicit BackgroundChild(int pid) : pid_(pid) {}
  int pid_;
  bool reaped_ = false;
};

}  // namespace vyre::support
