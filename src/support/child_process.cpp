#include "support/child_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

extern char** environ;

namespace vyre::support {
namespace {

std::string os_error_text(int code) { return std::generic_category().message(code); }

class Pipe {
 public:
  Pipe() {
    if (::pipe2(ends_.data(), O_CLOEXEC) != 0) ends_ = {-1, -1};
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  ~Pipe() {
    close_read();
    close_write();
  }
  bool ok() const { return ends_[0] >= 0; }
  int read_end() const { return ends_[0]; }
  int write_end() const { return ends_[1]; }
  void close_read() { close_end(0); }
  void close_write() { close_end(1); }

 private:
  void close_end(int which) {
    if (ends_[which] >= 0) ::close(ends_[which]);
    ends_[which] = -1;
  }
  std::array<int, 2> ends_{-1, -1};
};

std::vector<std::string> merged_environment(const std::map<std::string, std::optional<std::string>>& changes) {
  std::vector<std::string> merged;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string_view text(*entry);
    auto name = std::string(text.substr(0, text.find('=')));
    if (!changes.contains(name)) merged.emplace_back(text);
  }
  for (const auto& [name, value] : changes) {
    if (value) merged.push_back(name + "=" + *value);
  }
  return merged;
}

std::vector<char*> c_strings(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  pointers.reserve(strings.size() + 1);
  for (auto& text : strings) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

class SpawnActions {
 public:
  SpawnActions() { ::posix_spawn_file_actions_init(&actions_); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  ~SpawnActions() { ::posix_spawn_file_actions_destroy(&actions_); }
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

// Writing to a child that has already exited raises SIGPIPE, whose default action ends this whole program.
// While the guard lives, the signal is held back for this thread (the write then fails with EPIPE), and one
// raised meanwhile is taken off the queue before the old mask comes back.
class SigpipeHeldBack {
 public:
  SigpipeHeldBack() {
    ::sigemptyset(&pipe_only_);
    ::sigaddset(&pipe_only_, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &pipe_only_, &previous_);
    sigset_t pending;
    ::sigpending(&pending);
    was_pending_ = ::sigismember(&pending, SIGPIPE) == 1;
  }
  SigpipeHeldBack(const SigpipeHeldBack&) = delete;
  SigpipeHeldBack& operator=(const SigpipeHeldBack&) = delete;
  ~SigpipeHeldBack() {
    if (!was_pending_) {
      const timespec no_wait{};
      while (::sigtimedwait(&pipe_only_, nullptr, &no_wait) == SIGPIPE) {
      }
    }
    ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }

 private:
  sigset_t pipe_only_{};
  sigset_t previous_{};
  bool was_pending_ = false;
};

std::optional<std::string> find_on_path(const std::string& name, std::string_view search) {
  for (;;) {
    auto colon = search.find(':');
    std::string dir(search.substr(0, colon));
    std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    if (colon == std::string_view::npos) return std::nullopt;
    search.remove_prefix(colon + 1);
  }
}

// Where a program is started from: a PATH given for the child is also where its program is looked up, and
// a program missing from it is not found, whatever this process's own PATH holds.
Result<std::string> program_to_start(const std::vector<std::string>& argv,
                                     const std::map<std::string, std::optional<std::string>>& environment) {
  const std::string& program = argv.front();
  if (program.find('/') != std::string::npos) return program;
  const auto path_change = environment.find("PATH");
  if (path_change == environment.end()) return program;
  const std::optional<std::string>& path = path_change->second;
  if (!path) return program;
  auto found = find_on_path(program, *path);
  if (!found) return failure(os_error_text(ENOENT));
  return *found;
}

// The pipes of a child's standard input, output and error.
struct StandardStreams {
  Pipe input;
  Pipe output;
  Pipe errors;

  bool ok() const { return input.ok() && output.ok() && errors.ok(); }
};

// Starts the program with its output and errors on their pipes, and its standard input on the input pipe when
// there is input to give, else on /dev/null.
Result<pid_t> spawn_child(const std::vector<std::string>& argv, const ProcessOptions& options,
                          StandardStreams& streams) {
  SpawnActions actions;
  if (options.input) {
    ::posix_spawn_file_actions_adddup2(actions.get(), streams.input.read_end(), STDIN_FILENO);
  } else {
    ::posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  }
  ::posix_spawn_file_actions_adddup2(actions.get(), streams.output.write_end(), STDOUT_FILENO);
  ::posix_spawn_file_actions_adddup2(actions.get(), streams.errors.write_end(), STDERR_FILENO);
  if (options.working_directory) {
    ::posix_spawn_file_actions_addchdir_np(actions.get(), options.working_directory->c_str());
  }

  std::vector<std::string> arguments = argv;
  std::vector<std::string> environment = merged_environment(options.environment);
  auto argument_pointers = c_strings(arguments);
  auto environment_pointers = c_strings(environment);

  auto program = program_to_start(argv, options.environment);
  if (!program) return failure(program.error());
  pid_t pid = 0;
  int spawned = ::posix_spawnp(&pid, program->c_str(), actions.get(), nullptr, argument_pointers.data(),
                               environment_pointers.data());
  if (spawned != 0) return failure(os_error_text(spawned));
  return pid;
}

// Writes the input to the child while reading its output and errors, until both of those end or the deadline
// passes (the child is then killed). The child's own ends of the pipes are closed already.
void exchange_with_child(pid_t pid, const ProcessOptions& options, StandardStreams& streams, ProcessResult& result) {
  Pipe& input = streams.input;
  std::string_view pending_input = options.input ? std::string_view(*options.input) : std::string_view();
  if (!options.input || pending_input.empty()) {
    input.close_write();
  } else {
    // A blocking write of more than the pipe holds would wait for a child that waits for us to read.
    ::fcntl(input.write_end(), F_SETFL, ::fcntl(input.write_end(), F_GETFL) | O_NONBLOCK);
  }
  const auto deadline =
      options.timeout ? std::optional(std::chrono::steady_clock::now() + *options.timeout) : std::nullopt;

  int open_streams = 2;
  std::array<char, 16384> chunk{};
  while (open_streams > 0) {
    std::array<pollfd, 3> watched{{{streams.output.read_end(), POLLIN, 0},
                                   {streams.errors.read_end(), POLLIN, 0},
                                   {input.write_end(), POLLOUT, 0}}};
    int wait_ms = -1;
    if (deadline) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        ::kill(pid, SIGKILL);
        result.timed_out = true;
        break;
      }
      wait_ms = static_cast<int>(left.count());
    }
    if (::poll(watched.data(), watched.size(), wait_ms) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int stream = 0; stream < 2; ++stream) {
      if (watched[stream].fd < 0 || watched[stream].revents == 0) continue;
      ssize_t got = ::read(watched[stream].fd, chunk.data(), chunk.size());
      if (got > 0) {
        (stream == 0 ? result.output : result.errors).append(chunk.data(), static_cast<size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        stream == 0 ? streams.output.close_read() : streams.errors.close_read();
        --open_streams;
      }
    }
    if (watched[2].fd >= 0 && watched[2].revents != 0) {
      ssize_t written =
          (watched[2].revents & POLLOUT) ? ::write(input.write_end(), pending_input.data(), pending_input.size()) : -1;
      if (written > 0) pending_input.remove_prefix(static_cast<size_t>(written));
      const bool retry = written < 0 && (errno == EAGAIN || errno == EINTR);
      if ((written < 0 && !retry) || pending_input.empty()) input.close_write();
    }
  }
  input.close_write();
}

// The child's wait status, once it has ended.
int wait_for_exit(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

}  // namespace

Result<BackgroundChild> BackgroundChild::start(const std::vector<std::string>& argv,
                                               const std::map<std::string, std::optional<std::string>>& environment) {
  if (argv.empty()) return failure("No program to run");
  std::vector<std::string> arguments = argv;
  std::vector<std::string> merged = merged_environment(environment);
  auto argument_pointers = c_strings(arguments);
  auto environment_pointers = c_strings(merged);
  auto program = program_to_start(argv, environment);
  if (!program) return failure(program.error());
  pid_t pid = 0;
  int spawned =
      ::posix_spawnp(&pid, program->c_str(), nullptr, nullptr, argument_pointers.data(), environment_pointers.data());
  if (spawned != 0) return failure(os_error_text(spawned));
  return BackgroundChild(pid);
}

Result<BackgroundChild> BackgroundChild::start_ending_with_thread(const std::vector<std::string>& argv) {
  if (argv.empty()) return failure("No program to run");
  // Everything the child needs is made before the fork: between fork and exec it may only make system calls.
  std::string program = argv.front();
  if (program.find('/') == std::string::npos) {
    const char* path = std::getenv("PATH");
    auto found = find_on_path(program, path != nullptr ? path : "/usr/bin:/bin");
    if (!found) return failure(os_error_text(ENOENT));
    program = *found;
  }
  std::vector<std::string> arguments = argv;
  auto argument_pointers = c_strings(arguments);
  Pipe exec_report;  // closed by a successful exec; carries the errno of a failed one
  if (!exec_report.ok()) return failure(os_error_text(errno));

  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) return failure(os_error_text(errno));
  if (pid == 0) {
#ifdef __linux__
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) ::_exit(127);  // the parent ended before the request took hold
#endif
    const int quiet = ::open("/dev/null", O_RDWR);
    if (quiet >= 0) ::dup2(quiet, STDIN_FILENO);
    if (quiet > STDIN_FILENO) ::close(quiet);
    ::execve(program.c_str(), argument_pointers.data(), environ);
    const int error = errno;
    (void)!::write(exec_report.write_end(), &error, sizeof error);
    ::_exit(127);
  }
  exec_report.close_write();
  int error = 0;
  ssize_t got = 0;
  while ((got = ::read(exec_report.read_end(), &error, sizeof error)) < 0 && errno == EINTR) {
  }
  if (got == sizeof error) {
    wait_for_exit(pid);
    return failure(os_error_text(error));
  }
  return BackgroundChild(pid);
}

bool BackgroundChild::running() {
  if (reaped_) return false;
  int status = 0;
  pid_t changed = ::waitpid(pid_, &status, WNOHANG);
  if (changed == 0) return true;
  reaped_ = true;
  return false;
}

void BackgroundChild::kill_and_wait() {
  if (reaped_) return;
  ::kill(pid_, SIGKILL);
  wait_for_exit(pid_);
  reaped_ = true;
}

Result<ProcessResult> run_process(const std::vector<std::string>& argv, const ProcessOptions& options) {
  if (argv.empty()) return failure("No program to run");
  StandardStreams streams;
  if (!streams.ok()) return failure(os_error_text(errno));
  auto pid = spawn_child(argv, options, streams);
  if (!pid) return failure(pid.error());
  streams.input.close_read();
  streams.output.close_write();
  streams.errors.close_write();

  // Only after the spawn: the child must not inherit a blocked SIGPIPE.
  SigpipeHeldBack sigpipe_held_back;
  ProcessResult result;
  exchange_with_child(*pid, options, streams, result);
  const int status = wait_for_exit(*pid);
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace vyre::support
