#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "support/json.hpp"
#include "support/result.hpp"

namespace vyre::provisioning {

enum class TunnelState { Connecting, Up, Down };

std::string_view to_string(TunnelState state);

// One forwarded port: 127.0.0.1:<local_port> here reaches 127.0.0.1:<remote_port> on the SSH host.
struct TunnelReport {
  std::string ssh_host;
  int remote_port = 0;
  int local_port = 0;
  TunnelState state = TunnelState::Connecting;
  std::string last_error;  // why the connection last ended or failed; empty while it never has
};

// {"sshHost", "remotePort", "localPort", "state": "connecting" | "up" | "down", "lastError"}
Json to_json(const TunnelReport& report);

// How long the watcher waits before reopening a dropped connection for the `attempt`-th time in a row (from 0):
// one second, doubling, at most thirty.
std::chrono::milliseconds reopen_wait(int attempt);

struct TunnelSettings {
  std::string ssh_program = "ssh";
  // Where the private folder of control sockets and ssh logs is made: $XDG_RUNTIME_DIR, else the temp folder.
  std::filesystem::path runtime_base;
  // How long the first connection to a host may take, login included, before it counts as failed.
  std::chrono::seconds connect_limit{20};
};

// The program's SSH tunnels: per host one OpenSSH master connection (ControlMaster, keep-alives, batch mode, no
// prompts) that forwards local loopback ports to ports on the host's loopback. Further ports of a host are
// added to and removed from the running master (`ssh -O forward` / `-O cancel`). A watcher thread per host
// reopens a dropped master with all its forwards on the same local ports, after reopen_wait(). Destroying the
// object (or close_all) ends every master: no ssh process outlives it. Thread-safe.
class SshTunnels {
 public:
  explicit SshTunnels(TunnelSettings settings = {});
  SshTunnels(const SshTunnels&) = delete;
  SshTunnels& operator=(const SshTunnels&) = delete;
  ~SshTunnels();

  // The local port that reaches `remote_port` on `ssh_host`; the same port for the same pair as long as it is
  // open. The first forward to a host waits for the connection and fails with ssh's message when it cannot be
  // made (nothing is kept then). A forward asked for while a dropped connection is being reopened is answered
  // at once and comes up with it.
  Result<int> open(const std::string& ssh_host, int remote_port);
  // Stops forwarding that port; the host's master ends with its last forward. Closing what is not open is no error.
  void close(const std::string& ssh_host, int remote_port);
  std::vector<TunnelReport> list() const;
  // Ends every master and removes the private folder.
  void close_all();

  // The private folder holding the control sockets (made at the first open); empty before.
  std::filesystem::path runtime_dir() const;

  class HostLink;

 private:
  Result<std::filesystem::path> ensure_runtime_dir();

  const TunnelSettings settings_;
  mutable std::mutex mutex_;
  std::filesystem::path runtime_dir_;
  int links_made_ = 0;
  std::map<std::string, std::shared_ptr<HostLink>> links_;
};

}  // namespace vyre::provisioning
