#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/unique_fd.hpp"
#include "temp_home.hpp"

namespace vyre::testing {

// The repository's root, where the stand-ins and the test fixtures live.
std::filesystem::path source_dir();

// A loopback server run as a child process (a stand-in, a fixture) that prints
// "... listening on http://127.0.0.1:<port>" when ready. Started on a free port; stopped with SIGTERM (SIGKILL
// after a bounded wait) when the guard goes.
class ListeningProcess {
 public:
  explicit ListeningProcess(const std::vector<std::string>& argv,
                            const std::map<std::string, std::string>& environment = {},
                            std::chrono::seconds start_limit = std::chrono::seconds(30));
  ListeningProcess(const ListeningProcess&) = delete;
  ListeningProcess& operator=(const ListeningProcess&) = delete;
  ~ListeningProcess();

  int port() const { return port_; }
  std::string base_url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int pid() const { return pid_; }

 private:
  TempDir output_dir_;
  int pid_ = -1;
  int port_ = 0;
};

// The API service stand-in (api/ in the source tree) with its state under `home` and its agents and
// orchestrator switched off. Its first start builds demo workspaces, which takes a few seconds.
ListeningProcess api_standin(const std::filesystem::path& home);

// Ends a process: SIGTERM, a bounded wait, then SIGKILL. Works for processes that are not our children too.
void stop_process(int pid);

// Whether a process with this id exists (and is not a zombie of ours).
bool process_alive(int pid);

// Puts the folder of the Python interpreter that `python3` finally runs first on this process's PATH, so that
// the children of tests start it directly: a version manager's launcher in between is slow and runs Python as
// a child process with another process id.
void put_real_python3_first_on_path();

// Whether a TCP listener can bind 127.0.0.1:<port> right now.
bool loopback_port_free(int port);

// Opens a TCP connection to 127.0.0.1:<port> into `connection`, making the caller a client of what listens there.
bool connect_to_loopback(support::UniqueFd& connection, int port);

}  // namespace vyre::testing
