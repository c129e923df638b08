/*
 * Runs servers as child processes for tests. The constructor sends a child's output to a log file
 * and polls that file until the child announces its port; the destructor hands the process id to
 * stop_process, which polls process_alive so that it can also wait for processes it cannot reap.
 * The constructor copies this process's environment at each start, so
 * put_real_python3_first_on_path affects only children started after it. The loopback helpers work
 * on port numbers alone.
 */
#include "standin_process.hpp"

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "support/child_process.hpp"
#include "support/unique_fd.hpp"

extern char** environ;

namespace vyre::testing {
namespace {

constexpr auto kStopLimit = std::chrono::seconds(10);
constexpr auto kPollStep = std::chrono::milliseconds(20);

// A file that cannot be opened gives an empty text, not an error.
std::string read_text(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::filesystem::path source_dir() { return VYRE_SOURCE_DIR; }

ListeningProcess::ListeningProcess(const std::vector<std::string>& argv,
                                   const std::map<std::string, std::string>& environment,
                                   std::chrono::seconds start_limit) {
  const auto log = output_dir_.path() / "output.log";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // File actions run in the order they were added, so standard output already points at the log
  // here and error messages land in it too.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);

  std::vector<std::string> env_strings;
  // Inherited variables that the caller overrides are left out, so the child never sees two
  // entries for such a name.
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string text(*entry);
    if (!environment.contains(text.substr(0, text.find('=')))) env_strings.push_back(text);
  }
  for (const auto& [name, value] : environment) env_strings.push_back(name + "=" + value);
  std::vector<std::string> args = argv;
  std::vector<char*> arg_ptrs, env_ptrs;
  // Pointers are taken only once the strings are all in place, because a growing vector would move
  // them. Both arrays must end with a null pointer.
  for (auto& a : args) arg_ptrs.push_back(a.data());
  arg_ptrs.push_back(nullptr);
  for (auto& e : env_strings) env_ptrs.push_back(e.data());
  env_ptrs.push_back(nullptr);
  int spawned = posix_spawnp(&pid_, args.front().c_str(), &actions, nullptr, arg_ptrs.data(), env_ptrs.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + argv.front());

  const std::regex listening(R"(listening on http://127\.0\.0\.1:(\d+))");
  const auto deadline = std::chrono::steady_clock::now() + start_limit;
  while (std::chrono::steady_clock::now() < deadline) {
    std::smatch found;
    const std::string output = read_text(log);
    if (std::regex_search(output, found, listening)) {
      port_ = std::stoi(found[1]);
      return;
    }
    // With WNOHANG, waitpid answers 0 while the child still runs. A match means it has ended and
    // is now reaped, so waiting longer is pointless.
    if (int status = 0; waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      throw std::runtime_error(argv.front() + " ended before listening: " + output);
    }
    std::this_thread::sleep_for(kPollStep);
  }
  // A constructor that throws gets no destructor call, so the child must be stopped here. The log
  // is still readable because output_dir_ is destroyed only after the throw.
  stop_process(pid_);
  throw std::runtime_error(argv.front() + " did not start listening: " + read_text(log));
}

ListeningProcess::~ListeningProcess() {
  if (pid_ > 0) stop_process(pid_);
}

ListeningProcess api_standin(const std::filesystem::path& home) {
  // Port 0 leaves the choice to the system; the real number comes back through the log.
  return ListeningProcess({"python3", "-m", "vyre_api", "--port", "0"},
                          {{"PYTHONPATH", (source_dir() / "api/src").string()},
                           {"VYRE_HOME", home.string()},
                           {"VYRE_STANDIN_START_AGENTS", "off"},
                           {"VYRE_STANDIN_ORCHESTRATOR", "off"}},
                          std::chrono::seconds(60));
}

void stop_process(int pid) {
  // An id of 0 or below would make kill signal a whole group of processes instead of one.
  if (pid <= 0 || ::kill(pid, SIGTERM) != 0) return;
  const auto deadline = std::chrono::steady_clock::now() + kStopLimit;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    // For a child of ours, waitpid reaps it and returns its id. For another process it fails, and
    // process_alive decides.
    if (waitpid(pid, &status, WNOHANG) == pid || !process_alive(pid)) return;
    std::this_thread::sleep_for(kPollStep);
  }
  ::kill(pid, SIGKILL);
  int status = 0;
  // Reaps a killed child so that no zombie stays; for a process that is not our child this returns
  // at once with an error.
  waitpid(pid, &status, 0);
}

bool process_alive(int pid) {
  if (::kill(pid, 0) != 0) return false;
  // A process that has ended but is not yet reaped still answers kill(0); its state says "Z".
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  // The program's name stands in parentheses and may itself contain ")", so the search runs from
  // the end: in "42 (a) b) Z 1" the state is two characters after the last one. A line that is
  // missing or too short counts as alive.
  auto after_name = line.rfind(')');
  return after_name == std::string::npos || line.size() < after_name + 3 || line[after_name + 2] != 'Z';
}

void put_real_python3_first_on_path() {
  auto found = support::run_process({"python3", "-c", "import sys; print(sys.executable)"});
  if (!found || !found->succeeded()) return;
  // Only the first output line counts: "/opt/py/bin/python3" gives "/opt/py/bin".
  const auto folder = std::filesystem::path(found->output.substr(0, found->output.find('\n'))).parent_path();
  const char* path = std::getenv("PATH");
  ::setenv("PATH", (folder.string() + ":" + (path != nullptr ? path : "")).c_str(), 1);
}

namespace {

sockaddr_in loopback_address(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

}  // namespace

bool loopback_port_free(int port) {
  support::UniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  auto address = loopback_address(port);
  // As servers do, so that connections of an earlier server still winding down do not count.
  int reuse = 1;
  ::setsockopt(fd.get(), SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  return ::bind(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

bool connect_to_loopback(support::UniqueFd& connection, int port) {
  connection = support::UniqueFd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  auto address = loopback_address(port);
  // On failure the unconnected socket stays in `connection`.
  return ::connect(connection.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

}  // namespace vyre::testing
