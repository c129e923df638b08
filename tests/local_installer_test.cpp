/*
 * Installs a release into a throwaway home: a local server offers the manifest, binary and tools,
 * a script in place of systemctl starts the service, and the health address on port 8420 shows
 * whether it answers. The tests compare the installer's log line by line, so the order of its
 * lines matters, then look at files, process ids and recorded systemctl calls. The port is a real
 * one shared by the whole machine, so these tests cannot run side by side, and each stops its
 * service at the end. The launchd test leaves the installer out and drives the registration alone.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <sstream>

#include "provisioning/local_installer.hpp"
#include "release_fixture.hpp"
#include "runtime/config_dir.hpp"
#include "runtime/identity.hpp"
#include "standin_process.hpp"
#include "support/atomic_file.hpp"
#include "support/child_process.hpp"
#include "support/http_client.hpp"
#include "support/json.hpp"
#include "temp_home.hpp"
#include "text_lines.hpp"

namespace vyre::provisioning {
namespace {

using vyre::testing::lines_of;
using vyre::testing::ListeningProcess;
using vyre::testing::Releases;
using vyre::testing::source_dir;
using vyre::testing::TempDir;

std::string read_text(const std::filesystem::path& path) { return support::read_whole_file(path).value_or(""); }

// One installation scene: a fresh home, the download stand-in, the systemctl stand-in first on PATH, and
// port 8420, which the installed service takes.
class LocalInstall : public ::testing::Test {
 protected:
  // Runs once for each suite built on this fixture, so releases_ is made and deleted anew for each
  // of them. The variables set here reach the service because child processes inherit them.
  static void SetUpTestSuite() {
    vyre::testing::put_real_python3_first_on_path();
    releases_ = new Releases();
    // The installed API stand-in runs no agents: the tests look at the installation, not at agent work.
    ::setenv("VYRE_STANDIN_START_AGENTS", "off", 1);
    ::setenv("VYRE_STANDIN_ORCHESTRATOR", "off", 1);
  }
  static void TearDownTestSuite() { delete releases_; }

  void SetUp() override {
    // A failed ASSERT in SetUp keeps the test body from running, so no installation stops another
    // program that holds the port.
    ASSERT_TRUE(vyre::testing::loopback_port_free(8420))
        << "Port 8420 is taken by another program; the installer tests install a service there and need it free.";
    platform_ = service_manager_of_this_system()->platform_key().value();
  }
  void TearDown() override {
    // Stops what the systemctl stand-in started for this home.
    (void)host_programs().run({"systemctl", "--user", "stop", "vyre-api"});
  }

  ListeningProcess serve(std::vector<std::string> flags = {}, std::filesystem::path root = {}) {
    return vyre::testing::serve_downloads(root.empty() ? releases_->good() : root, flags);
  }

  HostPrograms host_programs(const std::filesystem::path& first_on_path = {}) const {
    HostPrograms programs;
    const auto stand_ins = first_on_path.empty() ? source_dir() / "tests/fixtures/service-manager" : first_on_path;
    programs.search_path = stand_ins.string() + ":" + std::getenv("PATH");
    programs.home = home_.path();
    return programs;
  }

  Result<std::string> install(const ListeningProcess& server, HostPrograms programs) {
    LocalInstallSettings settings;
    settings.home = home_.path();
    settings.download_base = server.base_url();
    settings.programs = std::move(programs);
    return install_local(settings);
  }
  Result<std::string> install(const ListeningProcess& server) { return install(server, host_programs()); }

  std::string release_checksum() const { return releases_->checksum(platform_); }

  // The log of a first installation in this home with the good release.
  std::vector<std::string> expected_log(const ListeningProcess& server) const {
    // Tests address these lines by index, counted from 0: 5 is the checksum, 6 the tools and 7 the
    // service registration. Adding or moving a line means changing those indexes too.
    return {"=== Installing API (local) ===",
            "Platform: " + platform_,
            "Version: 0.1.0",
            "Downloading from " + server.base_url() + "/api/0.1.0/" + platform_ + "...",
            "Binary installed at " + binary().string(),
            "Checksum verified: " + release_checksum(),
            "Tools: tmux, ttyd, graphify \u2713",
            "Service registered: systemd",
            "Waiting for API to start...",
            "=== API running on port 8420 ==="};
  }

  // These names hold while the home has no identity; with the slug abc123xy the path would be
  // .abc123xy/abc123xy-api.
  std::filesystem::path binary() const { return home_.path() / ".vyre" / "vyre-api"; }
  // Throws when the pid file is absent, because stoi cannot read a number from an empty text, so
  // call it only once a service has been started.
  int service_pid() const { return std::stoi(read_text(home_.path() / ".systemctl-standin" / "vyre-api.pid")); }
  // No answer gives a null value and an unreadable body a discarded one. `value` throws on both,
  // so a service that is gone fails the test.
  static Json health() {
    auto answer = support::http_get("http://127.0.0.1:8420/api/health", {.total_timeout = std::chrono::seconds(5)});
    return answer ? Json::parse(answer->body, nullptr, false) : Json();
  }

  static inline Releases* releases_ = nullptr;
  TempDir home_;
  std::string platform_;
};

TEST_F(LocalInstall, InstallsRegistersAndWaitsForTheServiceThenARerunReplacesIt) {
  auto server = serve();
  auto log = install(server);
  ASSERT_TRUE(log) << log.error();
  EXPECT_EQ(lines_of(*log), expected_log(server));

  EXPECT_EQ(read_text(binary()), read_text(releases_->good() / "api/0.1.0" / platform_));
  struct stat info {};
  ASSERT_EQ(::stat(binary().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0755u);
  EXPECT_FALSE(std::filesystem::exists(home_.path() / ".vyre/tools.tar.gz"));
  for (auto tool : {"tmux", "ttyd", "graphify"}) {
    EXPECT_EQ(::access((home_.path() / ".vyre" / tool).c_str(), X_OK), 0) << tool;
  }
  const auto unit = read_text(home_.path() / ".config/systemd/user/vyre-api.service");
  EXPECT_NE(unit.find("\nExecStart=" + binary().string() + "\n"), std::string::npos) << unit;
  EXPECT_EQ(health().value("status", ""), "ok");
  // systemd knows a new or changed unit file only after daemon-reload, so that call has to come
  // before the other two.
  EXPECT_EQ(read_text(home_.path() / ".systemctl-standin/calls"), "daemon-reload\nenable vyre-api\nrestart vyre-api\n");

  // The running service holds the port, so a second installation stops it first.
  const int first = service_pid();
  auto again = install(server);
  ASSERT_TRUE(again) << again.error();
  auto expected = expected_log(server);
  // Index 7 puts the line after the tools and before the registration: the old process is stopped
  // only once the downloads are done.
  expected.insert(expected.begin() + 7, "Stopped pid " + std::to_string(first));
  EXPECT_EQ(lines_of(*again), expected);
  EXPECT_NE(service_pid(), first);
  EXPECT_EQ(health().value("status", ""), "ok");
}

// One deviation from the good release. `line` replaces the entry of expected_log at index
// `changed_line`, and the rest must stay as it was: a 404 for the tools changes index 6 alone, and
// the installation still succeeds.
struct ReleaseVariant {
  std::string name;
  std::vector<std::string> server_flags;
  size_t changed_line;
  std::string line;
  friend void PrintTo(const ReleaseVariant& variant, std::ostream* out) { *out << variant.name; }
};

class LocalInstallVariants : public LocalInstall, public ::testing::WithParamInterface<ReleaseVariant> {};

TEST_P(LocalInstallVariants, InstallWithOneLogLineChanged) {
  auto server = serve(GetParam().server_flags);
  auto log = install(server);
  ASSERT_TRUE(log) << log.error();
  auto expected = expected_log(server);
  expected[GetParam().changed_line] = GetParam().line;
  EXPECT_EQ(lines_of(*log), expected);
  EXPECT_EQ(health().value("status", ""), "ok");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LocalInstallVariants,
    ::testing::Values(ReleaseVariant{"NoChecksum",
                                     {"--manifest-fault", "no-checksum"},
                                     5,
                                     "WARNING: No checksum available \u2014 skipping verification"},
                      ReleaseVariant{"ToolsMissing",
                                     {"--fault-status", "/tools/*=404"},
                                     6,
                                     "Tools: skipped (Tools tarball: HTTP 404 Not Found)"},
                      ReleaseVariant{
                          "OnlyTmuxAndTtyd", {"--tools-members", "tmux,ttyd"}, 6, "Tools: tmux, ttyd \u2713"}),
    [](const auto& test_case) { return test_case.param.name; });

struct BadDownload {
  std::string name;
  std::vector<std::string> server_flags;
  std::string error_start;
  friend void PrintTo(const BadDownload& bad, std::ostream* out) { *out << bad.name; }
};

class LocalReinstallFailure : public LocalInstall, public ::testing::WithParamInterface<BadDownload> {};

// The good installation comes first so that there is something to lose. The unchanged pid shows
// that the service was not even restarted, which a healthy answer alone could not tell.
TEST_P(LocalReinstallFailure, LeavesTheInstalledBinaryAndTheRunningServiceAlone) {
  auto good = serve();
  ASSERT_TRUE(install(good));
  const std::string installed = read_text(binary());
  const int running = service_pid();

  auto bad = serve(GetParam().server_flags);
  auto result = install(bad);
  ASSERT_FALSE(result);
  EXPECT_TRUE(result.error().starts_with(GetParam().error_start)) << result.error();
  EXPECT_EQ(read_text(binary()), installed);
  EXPECT_EQ(service_pid(), running);
  EXPECT_TRUE(vyre::testing::process_alive(running));
  EXPECT_EQ(health().value("status", ""), "ok");
}

INSTANTIATE_TEST_SUITE_P(Cases, LocalReinstallFailure,
                         ::testing::Values(BadDownload{"ChecksumMismatch",
                                                       {"--manifest-fault", "wrong-checksum"},
                                                       "Checksum mismatch!\n  Expected: "},
                                           BadDownload{"ConnectionCut", {"--cut", "/api/*=0.5"}, "Download failed: "}),
                         [](const auto& test_case) { return test_case.param.name; });

// A disk that fills during the download, played by a limit on the size of the files this process writes.
TEST_F(LocalInstall, ADiskThatFillsLeavesTheInstalledServiceRunningAndNoPartialDownload) {
  auto server = serve();
  ASSERT_TRUE(install(server));
  const std::string installed = read_text(binary());
  const int running = service_pid();

  rlimit before{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  // Half the binary's size makes the write fail partway: a binary of 1000 bytes would stop at byte
  // 500. Only the soft limit is lowered, because an unprivileged process could not raise the hard
  // one again.
  const rlimit limited{static_cast<rlim_t>(installed.size() / 2), before.rlim_max};
  std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG instead of ending the process
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  // The result is only kept here and checked after the limit is restored: a failed ASSERT returns
  // at once, and the tests that follow would then run under the lowered limit.
  auto result = install(server);
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, SIG_DFL);

  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "Write binary: File too large");
  EXPECT_FALSE(std::filesystem::exists(home_.path() / ".vyre/vyre-api.tmp"));
  EXPECT_EQ(read_text(binary()), installed);
  EXPECT_EQ(service_pid(), running);
  EXPECT_EQ(health().value("status", ""), "ok");
}

TEST_F(LocalInstall, ChecksumMismatchNamesBothSumsAndRemovesTheDownload) {
  auto server = serve({"--manifest-fault", "wrong-checksum"});
  auto result = install(server);
  ASSERT_FALSE(result);
  auto lines = lines_of(result.error());
  ASSERT_EQ(lines.size(), 3u) << result.error();
  EXPECT_EQ(lines[0], "Checksum mismatch!");
  // The server puts a wrong sum in the manifest, so "Expected" must differ from the release's real
  // sum, while "Got" must equal it because the downloaded bytes are intact.
  EXPECT_NE(lines[1], "  Expected: " + release_checksum());
  EXPECT_EQ(lines[2], "  Got:      " + release_checksum());
  EXPECT_FALSE(std::filesystem::exists(home_.path() / ".vyre/vyre-api.tmp"));
  EXPECT_FALSE(std::filesystem::exists(binary()));
}

// Before the binary is in place a failure returns just its own text; failures after that point
// carry the whole log, as the tests further down show.
TEST_F(LocalInstall, FailuresBeforeTheBinaryIsInPlaceAreShortTexts) {
  auto not_json = serve({"--manifest-fault", "not-json"});
  EXPECT_TRUE(install(not_json).error().starts_with("Invalid latest.json: "));
  auto no_version = serve({}, releases_->no_api_version());
  EXPECT_EQ(install(no_version).error(), "Missing api.version in latest.json");
  auto binary_error = serve({"--fault-status", "/api/*=500"});
  EXPECT_EQ(install(binary_error).error(), "Download failed: HTTP 500 Internal Server Error");
  EXPECT_FALSE(std::filesystem::exists(home_.path() / ".vyre/vyre-api.tmp"));

  LocalInstallSettings unreachable;
  unreachable.home = home_.path();
  unreachable.download_base = "http://127.0.0.1:1";
  unreachable.programs = host_programs();
  auto refused = install_local(unreachable);
  ASSERT_FALSE(refused);
  EXPECT_TRUE(refused.error().starts_with("Failed to fetch latest.json: Failed to connect to 127.0.0.1 port 1"))
      << refused.error();
}

// Only listeners hold the port: this test process, a client of the holders like the program that installs, is
// left alone.
TEST_F(LocalInstall, StopsEveryProcessThatHoldsThePortAndNoneOfItsClients) {
  const auto holder =
      std::vector<std::string>{"python3", (source_dir() / "tests/fixtures/hold_port.py").string(), "8420"};
  // Both processes hold the port at once, which a lookup that stops at the first match would miss.
  ListeningProcess first(holder), second(holder);
  support::UniqueFd connection;
  // This gives the test process a socket connected to port 8420 too; if clients counted as
  // holders, the installer would stop the test itself.
  ASSERT_TRUE(vyre::testing::connect_to_loopback(connection, 8420));
  auto server = serve();
  auto log = install(server);
  ASSERT_TRUE(log) << log.error();
  auto pids = std::vector{first.pid(), second.pid()};
  // The log names the pids in ascending order, and processes started one after the other need not
  // have ascending pids.
  std::ranges::sort(pids);
  auto lines = lines_of(*log);
  ASSERT_GT(lines.size(), 7u);
  EXPECT_EQ(lines[7], "Stopped pid " + std::to_string(pids[0]) + ", " + std::to_string(pids[1]));
  EXPECT_FALSE(vyre::testing::process_alive(first.pid()));
  EXPECT_FALSE(vyre::testing::process_alive(second.pid()));
  EXPECT_EQ(lines.back(), "=== API running on port 8420 ===");
}

// An old service that ignores the request to stop would answer the health check in place of the new one.
TEST_F(LocalInstall, AHolderThatWillNotStopFailsAndLeavesThePreviousBinaryAndItsServiceAnswering) {
  auto server = serve();
  ::setenv("VYRE_STANDIN_IGNORE_TERM", "on", 1);
  // The variable is set for this installation only: the service started here inherits it and goes
  // on ignoring the request to stop, while nothing started later does.
  auto first = install(server);
  ::unsetenv("VYRE_STANDIN_IGNORE_TERM");
  ASSERT_TRUE(first) << first.error();
  struct stat installed {};
  ASSERT_EQ(::stat(binary().c_str(), &installed), 0);
  const int running = service_pid();

  auto again = install(server);
  ASSERT_FALSE(again);
  auto lines = lines_of(again.error());
  ASSERT_EQ(lines.size(), 10u) << again.error();
  EXPECT_EQ(lines[7], "Stopped pid " + std::to_string(running));
  EXPECT_EQ(lines[8], "ERROR: Port 8420 is still held by pid " + std::to_string(running) + ", which did not stop");
  EXPECT_EQ(lines[9], "The previous binary is back in place");
  struct stat now {};
  ASSERT_EQ(::stat(binary().c_str(), &now), 0);
  // The same inode means that the original file itself was moved back, not a new one with equal
  // bytes.
  EXPECT_EQ(now.st_ino, installed.st_ino);
  EXPECT_FALSE(std::filesystem::exists(home_.path() / ".vyre/vyre-api.previous"));
  EXPECT_EQ(read_text(home_.path() / ".systemctl-standin/calls"), "daemon-reload\nenable vyre-api\nrestart vyre-api\n");
  EXPECT_EQ(service_pid(), running);
  EXPECT_EQ(health().value("status", ""), "ok");
  // This service ignores the request to stop, so the test ends it here instead of relying on
  // TearDown; the next SetUp needs port 8420 free.
  vyre::testing::stop_process(running);
}

TEST_F(LocalInstall, AServiceThatNeverAnswersFailsWithTheWholeLog) {
  // Written beforehand so that the installer finds a slug and uses it for the folder, the binary
  // and the unit instead of "vyre".
  const auto identity = runtime::generate_identity(runtime::config_dir(home_.path()), "0.1.0").value();
  // A service manager that accepts everything and starts nothing.
  TempDir idle;
  ASSERT_TRUE(support::write_file_atomically(idle.path() / "systemctl", "#!/bin/sh\nexit 0\n"));
  std::filesystem::permissions(idle.path() / "systemctl", std::filesystem::perms::owner_all);
  auto programs = host_programs(idle.path());
  int pauses = 0;
  // Counts the pauses instead of sleeping, so the fifteen waits behind the 15 second limit pass at
  // once.
  programs.pause = [&pauses](std::chrono::milliseconds) { ++pauses; };

  auto server = serve();
  auto result = install(server, programs);
  ASSERT_FALSE(result);
  auto lines = lines_of(result.error());
  ASSERT_EQ(lines.size(), 11u) << result.error();
  EXPECT_EQ(lines[4],
            "Binary installed at " + (home_.path() / ("." + identity.slug) / (identity.slug + "-api")).string());
  EXPECT_EQ(lines[7], "Service registered: systemd");
  EXPECT_EQ(lines[8], "Waiting for API to start...");
  EXPECT_EQ(lines[9], "ERROR: API did not start within 15 seconds");
  EXPECT_EQ(lines[10], "Check logs: journalctl --user -u " + identity.slug + "-api -f");
  EXPECT_EQ(pauses, 15);
  EXPECT_TRUE(std::filesystem::exists(home_.path() / ".config/systemd/user" / (identity.slug + "-api.service")));
}

TEST_F(LocalInstall, LaunchAgentReplacesTheLegacyAgentAndReloadsItsOwn) {
  TempDir bin;
  const auto calls = bin.path() / "calls";
  ASSERT_TRUE(
      support::write_file_atomically(bin.path() / "launchctl", "#!/bin/sh\necho \"$*\" >> '" + calls.string() + "'\n"));
  std::filesystem::permissions(bin.path() / "launchctl", std::filesystem::perms::owner_all);
  const auto agents = home_.path() / "Library/LaunchAgents";
  ASSERT_TRUE(support::write_file_atomically(agents / "com.quenlorvyre.vyre-api.plist", "old"));

  auto programs = host_programs(bin.path());
  const auto names = service_names("abc123xy", home_.path());
  InstallLog log;
  // The launchd manager is called directly, so the test needs no macOS: what it checks are files
  // under the home and calls to the launchctl script found through PATH.
  auto manager = launchd_service_manager();
  ASSERT_TRUE(manager->register_service(names, programs, log));
  EXPECT_EQ(log.text(), "Service registered: launchd");
  EXPECT_FALSE(std::filesystem::exists(agents / "com.quenlorvyre.vyre-api.plist"));
  EXPECT_TRUE(std::filesystem::is_directory(home_.path() / "Library/Logs/abc123xy"));
  const auto plist = agents / "com.abc123xy.api.plist";
  EXPECT_EQ(read_text(plist), launch_agent_plist({"com.abc123xy.api", names.binary, names.app_root,
                                                  home_.path() / "Library/Logs/abc123xy", programs.path_env()}));
  // The legacy agent goes first. The installer's own agent is then unloaded although none was
  // there before, so a first registration and a repeated one take the same steps before the load.
  EXPECT_EQ(read_text(calls), "unload " + (agents / "com.quenlorvyre.vyre-api.plist").string() + "\nunload " +
                                  plist.string() + "\nload " + plist.string() + "\n");
  EXPECT_EQ(manager->log_hint(names), "Check logs: tail -f ~/Library/Logs/abc123xy/api-stderr.log");
}

}  // namespace
}  // namespace vyre::provisioning
