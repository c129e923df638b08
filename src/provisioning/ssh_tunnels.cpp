#include "provisioning/ssh_tunnels.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <optional>
#include <stop_token>
#include <thread>

#include "provisioning/ssh_host_check.hpp"
#include "runtime/service_address.hpp"
#include "support/atomic_file.hpp"
#include "support/child_process.hpp"
#include "support/text_trim.hpp"
#include "support/unique_fd.hpp"
#include "support/utf8_text.hpp"

namespace vyre::provisioning {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

constexpr milliseconds kFirstReopenWait{1000};
constexpr milliseconds kLongestReopenWait{30000};
// How often a running master is looked at, and how often a starting one is asked whether it is ready.
constexpr milliseconds kWatchInterval{250};
constexpr milliseconds kStartPoll{50};
// Keep-alives: a connection that answers none of three probes ten seconds apart is taken as dropped.
constexpr int kAliveInterval = 10;
constexpr int kAliveCountMax = 3;

// A loopback port that was free a moment ago. ssh binds it itself; should another program take it first,
// ExitOnForwardFailure makes the forward fail with ssh's message rather than forward nothing.
Result<int> free_loopback_port() {
  support::UniqueFd probe(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!probe.valid()) return failure("No socket for a tunnel port");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(probe.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(probe.get(), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    return failure("No free loopback port for a tunnel");
  }
  return static_cast<int>(ntohs(address.sin_port));
}

std::string forward_spec(int local_port, int remote_port) {
  const std::string loopback = runtime::kLoopbackAddress;
  return loopback + ":" + std::to_string(local_port) + ":" + loopback + ":" + std::to_string(remote_port);
}

// The last line ssh logged: its reason for ending or failing.
std::string last_logged_line(const fs::path& log) {
  auto text = support::read_whole_file(log);
  if (!text) return {};
  const std::string lines = support::utf8_lossy(*text);
  std::string_view last = support::trimmed(lines);
  if (auto newline = last.rfind('\n'); newline != std::string_view::npos) last.remove_prefix(newline + 1);
  return std::string(support::trimmed(last));
}

fs::path default_runtime_base() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0') {
    std::error_code error;
    if (fs::is_directory(runtime, error)) return runtime;
  }
  std::error_code error;
  auto temp = fs::temp_directory_path(error);
  return error ? fs::path("/tmp") : temp;
}

}  // namespace

std::string_view to_string(TunnelState state) {
  switch (state) {
    case TunnelState::Connecting: return "connecting";
    case TunnelState::Up: return "up";
    case TunnelState::Down: return "down";
  }
  return "down";
}

Json to_json(const TunnelReport& report) {
  return Json{{"sshHost", report.ssh_host},
              {"remotePort", report.remote_port},
              {"localPort", report.local_port},
              {"state", to_string(report.state)},
              {"lastError", report.last_error}};
}

milliseconds reopen_wait(int attempt) {
  milliseconds wait = kFirstReopenWait;
  for (int i = 0; i < attempt && wait < kLongestReopenWait; ++i) wait *= 2;
  return std::min(wait, kLongestReopenWait);
}

// One host's master connection and its forwards. The link's own thread starts, watches and reopens the
// master and applies changes of the forwards to it; callers only change the wanted forwards and wait.
class SshTunnels::HostLink {
 public:
  HostLink(std::string host, fs::path control_path, fs::path log_path, const TunnelSettings& settings)
      : host_(std::move(host)),
        control_path_(std::move(control_path)),
        log_path_(std::move(log_path)),
        settings_(settings),
        thread_([this](const std::stop_token& stop) { run(stop); }) {}
  HostLink(const HostLink&) = delete;
  HostLink& operator=(const HostLink&) = delete;
  ~HostLink() { stop(); }

  // Ends the master; callers still waiting hear that the tunnel was closed.
  void stop() {
    thread_.request_stop();
    if (thread_.joinable()) thread_.join();
  }

  Result<int> forward(int remote_port) {
    std::unique_lock lock(mutex_);
    if (given_up_) return failure(last_error_);
    if (!wanted_.contains(remote_port)) {
      auto local = free_loopback_port();
      if (!local) return failure(local.error());
      wanted_[remote_port] = *local;
      changed_.notify_all();
    }
    const auto deadline = Clock::now() + settings_.connect_limit + std::chrono::seconds(10);
    for (;;) {
      if (given_up_) return failure(last_error_);
      if (applied_.contains(remote_port)) return applied_[remote_port];
      if (auto refused = refused_.find(remote_port); refused != refused_.end()) {
        std::string why = std::move(refused->second);
        refused_.erase(refused);
        return failure(std::move(why));
      }
      // A dropped connection brings this forward back when it is reopened.
      if (ever_up_ && state_ != TunnelState::Up && wanted_.contains(remote_port)) return wanted_[remote_port];
      if (changed_.wait_until(lock, deadline) == std::cv_status::timeout) {
        return failure("The SSH tunnel to " + host_ + " did not open in time");
      }
    }
  }

  // Drops the forward; answers how many are left.
  size_t cancel(int remote_port) {
    std::lock_guard lock(mutex_);
    wanted_.erase(remote_port);
    changed_.notify_all();
    return wanted_.size();
  }

  bool given_up() const {
    std::lock_guard lock(mutex_);
    return given_up_;
  }

  std::vector<TunnelReport> reports() const {
    std::lock_guard lock(mutex_);
    std::vector<TunnelReport> reports;
    for (auto [remote, local] : wanted_) {
      // A forward waiting to be added to a running master is still connecting.
      auto state = state_ == TunnelState::Up && !applied_.contains(remote) ? TunnelState::Connecting : state_;
      reports.push_back({host_, remote, local, state, last_error_});
    }
    return reports;
  }

 private:
  void run(const std::stop_token& stop) {
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, stop, [this] { return !wanted_.empty(); });
    }
    int attempt = 0;
    while (!stop.stop_requested()) {
      set_state(TunnelState::Connecting, std::nullopt);
      auto started = start_master(stop);
      std::string why;
      if (started) {
        attempt = 0;
        serve(stop);
        if (stop.stop_requested()) break;
        why = last_logged_line(log_path_);
        if (why.empty()) why = "The SSH connection to " + host_ + " ended";
      } else {
        why = started.error();
      }
      end_master();
      {
        std::lock_guard lock(mutex_);
        state_ = TunnelState::Down;
        last_error_ = why;
        applied_.clear();
        // A host that never answered is not retried: the first caller hears why, and nothing is kept.
        if (!ever_up_) given_up_ = true;
      }
      changed_.notify_all();
      if (given_up()) break;
      std::unique_lock lock(mutex_);
      changed_.wait_for(lock, stop, reopen_wait(attempt++), [] { return false; });
    }
    end_master();
    std::lock_guard lock(mutex_);
    if (!given_up_) last_error_ = "The SSH tunnel to " + host_ + " was closed";
    given_up_ = true;
    state_ = TunnelState::Down;
    changed_.notify_all();
  }

  void set_state(TunnelState state, std::optional<std::string> error) {
    std::lock_guard lock(mutex_);
    state_ = state;
    if (error) last_error_ = *error;
    changed_.notify_all();
  }

  Status start_master(const std::stop_token& stop) {
    std::map<int, int> forwards;
    {
      std::lock_guard lock(mutex_);
      forwards = wanted_;
    }
    std::error_code ignored;
    // A socket left by a killed master would make the new one run without multiplexing.
    fs::remove(control_path_, ignored);
    fs::remove(log_path_, ignored);
    std::vector<std::string> argv{settings_.ssh_program, "-n", "-N", "-E", log_path_.string()};
    const std::vector<std::string> options({"ControlMaster=yes", "ControlPath=" + control_path_.string(),
                                            "ControlPersist=no", "BatchMode=yes", "ExitOnForwardFailure=yes",
                                            "ServerAliveInterval=" + std::to_string(kAliveInterval),
                                            "ServerAliveCountMax=" + std::to_string(kAliveCountMax),
                                            "ConnectTimeout=" + std::to_string(settings_.connect_limit.count())});
    for (const auto& option : options) argv.insert(argv.end(), {"-o", option});
    for (auto [remote, local] : forwards) {
      argv.insert(argv.end(), {"-L", forward_spec(local, remote)});
    }
    argv.insert(argv.end(), {"--", host_});
    // Tied to this link's thread, which outlives every master it starts: a program killed outright leaves no
    // ssh behind either.
    auto child = support::BackgroundChild::start_ending_with_thread(argv);
    if (!child) return failure("SSH not available: " + child.error());
    master_ = *child;

    // ssh listens on its control socket only once the login is done and every -L port is bound.
    const auto deadline = Clock::now() + settings_.connect_limit + std::chrono::seconds(5);
    for (;;) {
      if (!master_->running()) {
        auto why = last_logged_line(log_path_);
        return failure(why.empty() ? "ssh to " + host_ + " ended before the tunnel was open" : why);
      }
      if (fs::exists(control_path_, ignored)) break;
      if (stop.stop_requested()) return failure("The SSH tunnel to " + host_ + " was closed");
      if (Clock::now() > deadline) return failure("No SSH connection to " + host_ + " in time");
      std::this_thread::sleep_for(kStartPoll);
    }
    std::lock_guard lock(mutex_);
    state_ = TunnelState::Up;
    ever_up_ = true;
    applied_ = forwards;
    changed_.notify_all();
    return {};
  }

  // While the master runs: adds and cancels forwards as callers change them.
  void serve(const std::stop_token& stop) {
    while (!stop.stop_requested() && master_ && master_->running()) {
      apply_changes();
      std::unique_lock lock(mutex_);
      changed_.wait_for(lock, stop, kWatchInterval, [this] { return pending_change(); });
    }
  }

  bool pending_change() const {  // with mutex_ held
    return !std::ranges::equal(wanted_, applied_);
  }

  void apply_changes() {
    std::map<int, int> adding, cancelling;
    {
      std::lock_guard lock(mutex_);
      for (auto [remote, local] : wanted_) {
        if (!applied_.contains(remote)) adding[remote] = local;
      }
      for (auto [remote, local] : applied_) {
        if (wanted_.find(remote) == wanted_.end() || wanted_[remote] != local) cancelling[remote] = local;
      }
    }
    for (auto [remote, local] : cancelling) {
      (void)control("cancel", local, remote);
      std::lock_guard lock(mutex_);
      applied_.erase(remote);
    }
    for (auto [remote, local] : adding) {
      auto added = control("forward", local, remote);
      std::lock_guard lock(mutex_);
      if (added) {
        applied_[remote] = local;
      } else if (wanted_.contains(remote)) {
        wanted_.erase(remote);
        refused_[remote] = added.error();
      }
      changed_.notify_all();
    }
  }

  // Asks the running master to add or drop one forward.
  Status control(const std::string& command, int local_port, int remote_port) const {
    support::ProcessOptions options;
    options.timeout = std::chrono::seconds(10);
    auto ran = support::run_process({settings_.ssh_program, "-o", "ControlPath=" + control_path_.string(), "-O",
                                     command, "-L", forward_spec(local_port, remote_port), "--", host_},
                                    options);
    if (!ran) return failure(ran.error());
    if (!ran->succeeded()) {
      const std::string errors = support::utf8_lossy(ran->errors);
      const std::string_view why = support::trimmed(errors);
      if (why.empty()) return failure("ssh could not " + command + " port " + std::to_string(remote_port));
      return failure(std::string(why));
    }
    return {};
  }

  void end_master() {
    if (master_) master_->kill_and_wait();
    master_.reset();
    std::error_code ignored;
    fs::remove(control_path_, ignored);
  }

  const std::string host_;
  const fs::path control_path_;
  const fs::path log_path_;
  const TunnelSettings& settings_;

  mutable std::mutex mutex_;
  std::condition_variable_any changed_;
  std::map<int, int> wanted_;   // remote port → local port, as callers want them
  std::map<int, int> applied_;  // the forwards the running master has
  std::map<int, std::string> refused_;
  TunnelState state_ = TunnelState::Connecting;
  std::string last_error_;
  bool ever_up_ = false;
  bool given_up_ = false;
  std::optional<support::BackgroundChild> master_;  // the link's thread alone touches it
  std::jthread thread_;                             // last: it starts once everything above is ready
};

SshTunnels::SshTunnels(TunnelSettings settings) : settings_(std::move(settings)) {}

SshTunnels::~SshTunnels() { close_all(); }

Result<fs::path> SshTunnels::ensure_runtime_dir() {
  // with mutex_ held
  if (!runtime_dir_.empty()) return runtime_dir_;
  const fs::path base = settings_.runtime_base.empty() ? default_runtime_base() : settings_.runtime_base;
  std::string pattern = (base / "vyre-ssh-XXXXXX").string();
  // mkdtemp makes the folder readable by this user only: the control sockets in it accept anyone who can reach them.
  if (::mkdtemp(pattern.data()) == nullptr) return failure("No private folder for SSH tunnels under " + base.string());
  runtime_dir_ = pattern;
  return runtime_dir_;
}

Result<int> SshTunnels::open(const std::string& ssh_host, int remote_port) {
  if (auto checked = check_ssh_host(ssh_host); !checked) return failure(checked.error());
  if (remote_port < 1 || remote_port > 65535) return failure("The remote port is a number from 1 to 65535");
  std::shared_ptr<HostLink> link;
  {
    std::lock_guard lock(mutex_);
    auto& slot = links_[ssh_host];
    if (!slot) {
      auto dir = ensure_runtime_dir();
      if (!dir) {
        links_.erase(ssh_host);
        return failure(dir.error());
      }
      const std::string name = std::to_string(++links_made_);
      slot = std::make_shared<HostLink>(ssh_host, *dir / (name + ".sock"), *dir / (name + ".log"), settings_);
    }
    link = slot;
  }
  auto local = link->forward(remote_port);
  if (!local && link->given_up()) {
    std::shared_ptr<HostLink> ended;
    std::lock_guard lock(mutex_);
    if (auto found = links_.find(ssh_host); found != links_.end() && found->second == link) {
      ended = std::move(found->second);
      links_.erase(found);
    }
  }
  return local;
}

void SshTunnels::close(const std::string& ssh_host, int remote_port) {
  std::shared_ptr<HostLink> ended;
  {
    std::lock_guard lock(mutex_);
    auto found = links_.find(ssh_host);
    if (found == links_.end() || found->second->cancel(remote_port) > 0) return;
    ended = std::move(found->second);
    links_.erase(found);
  }
  ended->stop();
}

std::vector<TunnelReport> SshTunnels::list() const {
  std::vector<std::shared_ptr<HostLink>> links;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [host, link] : links_) links.push_back(link);
  }
  std::vector<TunnelReport> reports;
  for (const auto& link : links) {
    for (auto& report : link->reports()) reports.push_back(std::move(report));
  }
  return reports;
}

void SshTunnels::close_all() {
  std::map<std::string, std::shared_ptr<HostLink>> ending;
  fs::path dir;
  {
    std::lock_guard lock(mutex_);
    ending.swap(links_);
    dir.swap(runtime_dir_);
  }
  for (auto& [host, link] : ending) link->stop();
  ending.clear();
  if (!dir.empty()) {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
}

fs::path SshTunnels::runtime_dir() const {
  std::lock_guard lock(mutex_);
  return runtime_dir_;
}

}  // namespace vyre::provisioning
