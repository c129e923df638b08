/*
 * Runs the remote installer end to end: a download server offers releases, install_remote logs in
 * through a local sshd, and the tests compare the returned log, the files in the remote home and
 * the processes on port 8420. Each test calls start_sshd before it installs, because the remote
 * paths and the ssh program come from that object. The installed service uses a fixed port, so the
 * fixture demands that it be free before a test and stops the service afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "fixtures/loopback_sshd.hpp"
#include "provisioning/remote_installer.hpp"
#include "provisioning/service_manager.hpp"
#include "release_fixture.hpp"
#include "standin_process.hpp"
#include "support/atomic_file.hpp"
#include "support/child_process.hpp"
#include "support/http_client.hpp"
#include "support/json.hpp"
#include "text_lines.hpp"

namespace vyre::provisioning {
namespace {

using vyre::testing::lines_of;
using vyre::testing::ListeningProcess;
using vyre::testing::LoopbackSshd;
using vyre::testing::source_dir;

// The local addresses (as /proc/net/tcp and tcp6 write them, in hex) of the listeners on TCP `port`.
std::vector<std::string> listening_addresses(int port) {
  // Port 8420 becomes ":20E4". Eight bytes hold the colon, four digits and the end mark for ports
  // up to 65535.
  char port_hex[8];
  std::snprintf(port_hex, sizeof port_hex, ":%04X", port);
  std::vector<std::string> addresses;
  // A listener on an IPv6 socket is listed in the second table alone, even when it also takes IPv4
  // connections, so both are read. A table that cannot be read counts as empty.
  for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    std::istringstream lines(support::read_whole_file(table).value_or(""));
    std::string line;
    std::getline(lines, line);  // the header
    while (std::getline(lines, line)) {
      std::istringstream fields(line);
      std::string slot, local, remote, state;
      fields >> slot >> local >> remote >> state;
      // State 0A is a listening socket, which leaves out connections that merely use the port. The
      // last five characters are the colon and the port, so "0100007F:20E4" yields "0100007F".
      if (state == "0A" && local.ends_with(port_hex)) addresses.push_back(local.substr(0, local.size() - 5));
    }
  }
  return addresses;
}

bool is_loopback(const std::string& hex_address) {
  return hex_address == "0100007F" || hex_address == "00000000000000000000000001000000";
}

// The assertion leaves only this helper, not the calling test, though the test is still marked as
// failed.
void write_program(const std::filesystem::path& path, const std::string& text) {
  ASSERT_TRUE(support::write_file_atomically(path, text));
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

// The "remote" machine is this one, reached through a real sshd on a loopback port; its user has a home of
// its own whose bin folder (first on the session's PATH) holds the systemctl stand-in.
class RemoteInstall : public ::testing::Test {
 protected:
  // The releases are built once per suite because that means running the builder. The
  // parameterised suite derived from this class runs the same pair of functions again, so
  // releases_ is made anew after the earlier suite deleted it.
  static void SetUpTestSuite() {
    vyre::testing::put_real_python3_first_on_path();
    releases_ = new vyre::testing::Releases();
  }
  static void TearDownTestSuite() { delete releases_; }

  void SetUp() override {
    // When this fails, the test body is skipped but TearDown still runs, with no sshd_ to clean up
    // after; hence the early return there.
    ASSERT_TRUE(vyre::testing::loopback_port_free(8420))
        << "Port 8420 is taken by another program; the installer tests install a service there and need it free.";
    platform_ = service_manager_of_this_system()->platform_key().value();
  }
  void TearDown() override {
    if (!sshd_) return;
    support::ProcessOptions options;
    options.environment["HOME"] = sshd_->remote_home().string();
    (void)support::run_process({(sshd_->remote_bin() / "systemctl").string(), "--user", "stop", "quenlorvyre-api"},
                               options);
  }

  void start_sshd(LoopbackSshd::Options options = {}) {
    sshd_ = std::make_unique<LoopbackSshd>(options);
    auto started = sshd_->start();
    ASSERT_TRUE(started) << started.error();
    std::filesystem::create_directories(sshd_->remote_bin());
    std::filesystem::copy_file(source_dir() / "tests/fixtures/service-manager/systemctl",
                               sshd_->remote_bin() / "systemctl");
    // The install script loads the profile; the installed API stand-in then runs no agents.
    ASSERT_TRUE(support::write_file_atomically(sshd_->remote_home() / ".profile",
                                               "export VYRE_STANDIN_START_AGENTS=off VYRE_STANDIN_ORCHESTRATOR=off\n"));
  }

  // Leaves the loopback-only option at its default; the test that needs it calls install_remote
  // itself.
  Result<std::string> install(const ListeningProcess& server, const std::string& host) {
    return install_remote(host, {server.base_url(), sshd_->ssh_program().string()});
  }

  std::filesystem::path remote_root() const { return sshd_->remote_home() / ".quenlorvyre"; }

  static inline vyre::testing::Releases* releases_ = nullptr;
  std::unique_ptr<LoopbackSshd> sshd_;
  std::string platform_;
};

TEST_F(RemoteInstall, InstallsOverSshStopsEachPortHolderAndAnswersWithTheRemoteLog) {
  start_sshd();
  const std::vector<std::string> holder{"python3", (source_dir() / "tests/fixtures/hold_port.py").string(), "8420"};
  ListeningProcess first(holder), second(holder);
  auto pids = std::vector{first.pid(), second.pid()};
  // The log names the holders in ascending order of pid, whichever was started first.
  std::ranges::sort(pids);
  // A client of the port, as the desktop program's tunnel is, must not be taken for a holder.
  support::UniqueFd client;
  ASSERT_TRUE(vyre::testing::connect_to_loopback(client, 8420));
  // "app-first" lists the desktop program's version before the API's: the API's must still win.
  auto server = vyre::testing::serve_downloads(releases_->good(), {"--manifest-fault", "app-first"});

  auto log = install(server, sshd_->host_alias());
  ASSERT_TRUE(log) << log.error() << sshd_->log();
  auto lines = lines_of(*log);
  // The two pids are separated by a line break in the log, so holders 101 and 102 give one line
  // ending in "(pid 101" and a next line "102)...". That is why one message takes two entries
  // here.
  const std::vector<std::string> expected{"=== Quenlor Vyre API \u2014 installing (remote) ===",
                                          "Platform: " + platform_,
                                          "Version: 0.1.0",
                                          "Downloading from " + server.base_url() + "/api/0.1.0/" + platform_ + "...",
                                          "Checksum verified: " + releases_->checksum(platform_),
                                          "Binary installed at " + (remote_root() / "quenlor-vyre-api").string(),
                                          "Stopping existing process on port 8420 (pid " + std::to_string(pids[0]),
                                          std::to_string(pids[1]) + ")...",
                                          "Service registered: systemd",
                                          "Waiting for API to start...",
                                          "=== Quenlor Vyre API running on port 8420 ==="};
  // The log must go on for at least two lines after these eleven; the first of them is the
  // service's health answer, read below.
  ASSERT_GT(lines.size(), expected.size() + 1) << *log;
  EXPECT_EQ(std::vector(lines.begin(), lines.begin() + static_cast<long>(expected.size())), expected);
  EXPECT_EQ(Json::parse(lines[expected.size()], nullptr, false).value("status", ""), "ok") << *log;
  EXPECT_FALSE(vyre::testing::process_alive(first.pid()));
  EXPECT_FALSE(vyre::testing::process_alive(second.pid()));

  const auto unit = support::read_whole_file(sshd_->remote_home() / ".config/systemd/user/quenlorvyre-api.service");
  ASSERT_TRUE(unit);
  // The line breaks on both sides make this match a whole line of the unit, not the start of a
  // longer path.
  EXPECT_NE(unit->find("\nExecStart=" + (remote_root() / "quenlor-vyre-api").string() + "\n"), std::string::npos);
  EXPECT_NE(unit->find("\nEnvironment=VYRE_API_HOST=0.0.0.0\n"), std::string::npos);
  auto health = support::http_get("http://127.0.0.1:8420/api/health", {.total_timeout = std::chrono::seconds(5)});
  ASSERT_TRUE(health);
  EXPECT_TRUE(health->status.ok());
}

// The third option, true, asks for a loopback-only service. The unit file shows what was
// configured, and the kernel's socket tables show where the program really listens.
TEST_F(RemoteInstall, ALoopbackOnlyInstallServesOnTheServersLoopbackAlone) {
  start_sshd();
  auto server = vyre::testing::serve_downloads(releases_->good());
  auto log = install_remote(sshd_->host_alias(), {server.base_url(), sshd_->ssh_program().string(), true});
  ASSERT_TRUE(log) << log.error();

  const auto unit = support::read_whole_file(sshd_->remote_home() / ".config/systemd/user/quenlorvyre-api.service");
  ASSERT_TRUE(unit);
  EXPECT_NE(unit->find("\nEnvironment=VYRE_API_HOST=127.0.0.1\nEnvironment=VYRE_API_PORT=8420\n"), std::string::npos)
      << *unit;
  EXPECT_EQ(unit->find("0.0.0.0"), std::string::npos) << *unit;
  auto health = support::http_get("http://127.0.0.1:8420/api/health", {.total_timeout = std::chrono::seconds(5)});
  ASSERT_TRUE(health);
  EXPECT_TRUE(health->status.ok());
  const auto listeners = listening_addresses(8420);
  // Without this check, an empty list would let the loop below pass without testing anything.
  ASSERT_FALSE(listeners.empty());
  for (const auto& address : listeners) EXPECT_TRUE(is_loopback(address)) << "a listener on " << address;
}

// An older binary is planted first and the port holder ignores the request to stop. The install
// must then give up, restore the old file byte for byte, leave neither a ".previous" copy nor a
// unit behind, and let the holder live.
TEST_F(RemoteInstall, AHolderThatWillNotStopFailsAndPutsThePreviousBinaryBack) {
  start_sshd();
  std::filesystem::create_directories(remote_root());
  write_program(remote_root() / "quenlor-vyre-api", "#!/bin/sh\n# the installed service\n");
  ListeningProcess holder(
      {"python3", (source_dir() / "tests/fixtures/hold_port.py").string(), "8420", "--ignore-term"});
  auto server = vyre::testing::serve_downloads(releases_->good());

  auto result = install(server, sshd_->host_alias());
  ASSERT_FALSE(result);
  auto lines = lines_of(result.error());
  const std::vector<std::string> ending{
      "Stopping existing process on port 8420 (pid " + std::to_string(holder.pid()) + ")...",
      "ERROR: Port 8420 is still held by pid " + std::to_string(holder.pid()) + ", which did not stop",
      "The previous binary is back in place"};
  // The install's own log; curl's error output follows it.
  auto stopping = std::ranges::find(lines, ending.front());
  // If the line is missing, `stopping` is the end of the list and the distance is 0, so the test
  // stops here before the next line reads past the end.
  ASSERT_GE(std::distance(stopping, lines.end()), static_cast<long>(ending.size())) << result.error();
  EXPECT_EQ(std::vector(stopping, stopping + static_cast<long>(ending.size())), ending) << result.error();
  EXPECT_EQ(support::read_whole_file(remote_root() / "quenlor-vyre-api").value_or(""),
            "#!/bin/sh\n# the installed service\n");
  EXPECT_FALSE(std::filesystem::exists(remote_root() / "quenlor-vyre-api.previous"));
  EXPECT_FALSE(std::filesystem::exists(sshd_->remote_home() / ".config/systemd/user/quenlorvyre-api.service"));
  EXPECT_TRUE(vyre::testing::process_alive(holder.pid()));
}

// One way for an install to fail: the flags make the download server misbehave, arm32_machine
// makes the remote machine report an unsupported processor, and error_line must appear as a whole
// line of the log.
struct RemoteFailure {
  std::string name;
  std::vector<std::string> server_flags;
  bool arm32_machine;
  std::string error_line;  // with {base} and {platform} filled in
  // Lets the test framework print the case's name in its messages instead of the object's raw
  // bytes.
  friend void PrintTo(const RemoteFailure& failure, std::ostream* out) { *out << failure.name; }
};

class RemoteInstallFailure : public RemoteInstall, public ::testing::WithParamInterface<RemoteFailure> {};

TEST_P(RemoteInstallFailure, FailsWithTheLogAndItsErrorLine) {
  start_sshd();
  // Written after start_sshd, which creates the bin folder. That folder comes first on the
  // session's PATH, so this uname wins; it answers only "-m" itself and passes other calls to the
  // real one, which keeps the "linux" half of "linux-armv7l" genuine.
  if (GetParam().arm32_machine) {
    write_program(sshd_->remote_bin() / "uname",
                  "#!/bin/sh\nif [ \"$1\" = -m ]; then echo armv7l; else exec /bin/uname \"$@\"; fi\n");
  }
  auto server = vyre::testing::serve_downloads(releases_->good(), GetParam().server_flags);
  auto result = install(server, sshd_->host_alias());
  ASSERT_FALSE(result);
  std::string expected = GetParam().error_line;
  // The server's address and the platform are known only at run time, so the marks are filled in
  // here. Each mark is replaced once, which means a case may use it at most once.
  for (auto [mark, value] :
       {std::pair<std::string, std::string>{"{base}", server.base_url()}, {"{platform}", platform_}}) {
    if (auto at = expected.find(mark); at != std::string::npos) expected.replace(at, mark.size(), value);
  }
  auto lines = lines_of(result.error());
  EXPECT_EQ(lines.front(), "=== Quenlor Vyre API \u2014 installing (remote) ===");
  EXPECT_NE(std::ranges::find(lines, expected), lines.end()) << result.error();
  // A failed install leaves neither the binary nor a partial download under its temporary name.
  EXPECT_FALSE(std::filesystem::exists(remote_root() / "quenlor-vyre-api"));
  EXPECT_FALSE(std::filesystem::exists(remote_root() / "quenlor-vyre-api.tmp"));
}

// The faults strike at successive steps: choosing the platform, reading the manifest, fetching the
// binary and checking its digest. In "BinaryMissing" only paths under /api/ answer 404, so the
// manifest still loads and the message can name version 0.1.0.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteInstallFailure,
    ::testing::Values(
        RemoteFailure{"UnsupportedPlatform", {}, true, "ERROR: Unsupported platform linux-armv7l"},
        RemoteFailure{"ManifestNotJson",
                      {"--manifest-fault", "not-json"},
                      false,
                      "ERROR: Could not fetch latest version from {base}/latest.json"},
        RemoteFailure{"BinaryMissing",
                      {"--fault-status", "/api/*=404"},
                      false,
                      "ERROR: Download failed from {base}/api/0.1.0/{platform}"},
        RemoteFailure{"ChecksumMismatch", {"--manifest-fault", "wrong-checksum"}, false, "ERROR: Checksum mismatch!"}),
    [](const auto& test_case) { return test_case.param.name; });

// With key login off, ssh must give up instead of waiting for a password. The error holds the
// remote output, a line break and then ssh's own message; nothing ran remotely, so it begins with
// the line break.
TEST_F(RemoteInstall, APasswordOnlyHostFailsAtOnceWithSshsMessage) {
  start_sshd({.key_login = false});
  auto server = vyre::testing::serve_downloads(releases_->good());
  auto result = install(server, sshd_->host_alias());
  ASSERT_FALSE(result);
  EXPECT_TRUE(result.error().starts_with("\n")) << "no remote output: " << result.error();
  EXPECT_NE(result.error().find("Permission denied"), std::string::npos) << result.error();
}

// ssh would read a host that begins with "-" as an option, and ProxyCommand names a command to run
// on the local machine. The marker file would exist if that command had run.
TEST_F(RemoteInstall, AHostThatLooksLikeAnOptionIsRefusedBeforeSshRuns) {
  start_sshd();
  const auto marker = sshd_->remote_home() / "proxy-command-ran";
  auto server = vyre::testing::serve_downloads(releases_->good());
  auto result = install(server, "-oProxyCommand=touch " + marker.string());
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(),
            "Invalid SSH host \"-oProxyCommand=touch " + marker.string() + "\": it must not begin with \"-\"");
  EXPECT_FALSE(std::filesystem::exists(marker));
}

}  // namespace
}  // namespace vyre::provisioning
