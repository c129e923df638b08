// SSH tunnels through a real sshd on loopback: the "server" is this machine, its service and web terminal page
// are loopback HTTP servers that only the tunnel's local ends are used to reach.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "command_call.hpp"
#include "commands/command_table.hpp"
#include "fixtures/loopback_sshd.hpp"
#include "provisioning/ssh_tunnels.hpp"
#include "runtime/config_dir.hpp"
#include "runtime/mode_store.hpp"
#include "standin_process.hpp"
#include "support/http_client.hpp"
#include "support/worker_pool.hpp"
#include "temp_home.hpp"

namespace vyre::provisioning {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using vyre::testing::call_command;
using vyre::testing::ListeningProcess;
using vyre::testing::LoopbackSshd;
using vyre::testing::source_dir;

// Each call starts a separate python3 process that answers with the given type and body; the tests
// learn its port from the returned object.
ListeningProcess http_answer(const std::string& type, const std::string& body) {
  return ListeningProcess(
      {"python3", (source_dir() / "tests/fixtures/http_answer.py").string(), "--type", type, "--body", body});
}

// The body at 127.0.0.1:<port><path>, or nothing when no answer came.
std::optional<std::string> fetched(int port, const std::string& path = "/api/health") {
  // The time limit makes a port that accepts connections but stays silent count as no answer, so
  // callers that poll are not held up for long.
  auto answer = support::http_get("http://127.0.0.1:" + std::to_string(port) + path, {.total_timeout = 5s});
  if (!answer || !answer->status.ok()) return std::nullopt;
  return answer->body;
}

// The ssh processes whose command line names `dir` (the tunnels' private folder).
std::vector<int> ssh_processes_using(const fs::path& dir) {
  std::vector<int> pids;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    // Only names made of digits are process folders: 1234 is read, self is skipped.
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    // A process can end between the listing and this read. The text then stays empty and matches
    // nothing, so no error handling is needed.
    std::ifstream file(entry.path() / "cmdline");
    std::stringstream text;
    text << file.rdbuf();
    // The match is on the whole command line, not on the program's name, so the folder has to be
    // unique to one SshTunnels object for the count to mean anything.
    if (text.str().find(dir.string()) != std::string::npos && vyre::testing::process_alive(std::stoi(name))) {
      pids.push_back(std::stoi(name));
    }
  }
  return pids;
}

// Polls every 50 milliseconds and returns as soon as the condition holds. The limit is checked
// between calls, so a slow condition can overrun it.
template <typename Condition>
bool eventually(Condition condition, std::chrono::seconds limit = 20s) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(50ms);
  }
  // One last try after the deadline, for a condition that came true during the final sleep.
  return condition();
}

// Builds the chain the tests drive: a command goes through the dispatcher to the tunnels, which
// reach the server by ssh. The server has to run first, because the tunnel settings name its ssh
// program.
class SshTunnelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto started = sshd_.start();
    ASSERT_TRUE(started) << started.error();
    TunnelSettings settings;
    settings.ssh_program = sshd_.ssh_program().string();
    tunnels_ = std::make_unique<SshTunnels>(settings);
    // Commands that look for the user's files are led to the temporary home.
    context_.home_dir = [this] { return std::optional(home_.path()); };
    // The context holds a plain pointer, so tunnels_ must outlive the dispatcher that uses the
    // context.
    context_.tunnels = tunnels_.get();
    dispatcher_ = std::make_unique<commands::Dispatcher>(context_, commands::command_table(), pool_);
  }
  void TearDown() override {
    // The dispatcher goes first because it can still reach the tunnels, and the tunnels go before
    // the server member is destroyed.
    dispatcher_.reset();
    tunnels_.reset();
  }

  Result<Json> call(std::string_view command, const Json& payload) {
    return call_command(*dispatcher_, command, payload);
  }
  // Opens through the command rather than the class, so the answer is the JSON a caller sees, with
  // localPort in it.
  Result<Json> open(int remote_port) {
    return call("open_tunnel", {{"sshHost", sshd_.host_alias()}, {"remotePort", remote_port}});
  }
  std::vector<std::string> states() {
    std::vector<std::string> listed;
    for (const auto& report : tunnels_->list()) listed.emplace_back(to_string(report.state));
    return listed;
  }

  LoopbackSshd sshd_;
  vyre::testing::TempDir home_;
  std::unique_ptr<SshTunnels> tunnels_;
  support::WorkerPool pool_{2};
  commands::Context context_;
  std::unique_ptr<commands::Dispatcher> dispatcher_;
};

TEST_F(SshTunnelsTest, ForwardsTheServiceAndATerminalPageThroughOneMasterAndReleasesThePage) {
  auto service = http_answer("application/json", R"({"status": "ok"})");
  auto terminal = http_answer("text/html", "<title>web terminal</title>");

  auto opened = open(service.port());
  ASSERT_TRUE(opened) << opened.error() << sshd_.log();
  const int local = opened->at("localPort").get<int>();
  // A different local port means that the fetch below goes through the tunnel and does not reach
  // the service directly.
  EXPECT_NE(local, service.port());
  EXPECT_EQ(fetched(local), R"({"status": "ok"})");
  EXPECT_EQ(open(service.port()).value(), *opened) << "the same pair answers the same port";

  auto page = open(terminal.port());
  ASSERT_TRUE(page) << page.error();
  const int page_port = page->at("localPort").get<int>();
  EXPECT_EQ(fetched(page_port, "/"), "<title>web terminal</title>");
  // Two forwards are open by now, yet only one ssh process may name the folder: the second forward
  // is added to the existing connection.
  EXPECT_EQ(ssh_processes_using(tunnels_->runtime_dir()).size(), 1U) << "one master per host";

  auto listed = call("list_tunnels", nullptr);
  ASSERT_TRUE(listed);
  // The list is ordered by remote port, and the system chooses the ports, so the expected text is
  // put together in that order. With the service on 41000 and the page on 40000, the first entry
  // has remote port 40000 and page_port, the second 41000 and local.
  EXPECT_EQ(*listed, Json::parse(R"([
    {"sshHost": "vyre-loopback", "remotePort": )" +
                                 std::to_string(std::min(service.port(), terminal.port())) + R"(, "localPort": )" +
                                 std::to_string(service.port() < terminal.port() ? local : page_port) +
                                 R"(, "state": "up", "lastError": ""},
    {"sshHost": "vyre-loopback", "remotePort": )" +
                                 std::to_string(std::max(service.port(), terminal.port())) + R"(, "localPort": )" +
                                 std::to_string(service.port() < terminal.port() ? page_port : local) +
                                 R"(, "state": "up", "lastError": ""}])"));

  ASSERT_TRUE(call("close_tunnel", {{"sshHost", sshd_.host_alias()}, {"remotePort", terminal.port()}}));
  // The port may take a moment to be released, so this polls instead of checking once.
  EXPECT_TRUE(eventually([&] { return !fetched(page_port, "/"); })) << "the page's port is released";
  // Closing one forward must leave the shared connection and the other forward working.
  EXPECT_EQ(fetched(local), R"({"status": "ok"})");
  EXPECT_EQ(tunnels_->list().size(), 1U);
}

TEST_F(SshTunnelsTest, AKilledConnectionIsReopenedOnTheSameLocalPort) {
  auto service = http_answer("application/json", R"({"status": "ok"})");
  auto opened = open(service.port());
  ASSERT_TRUE(opened) << opened.error();
  const int local = opened->at("localPort").get<int>();
  // The process id is kept to send the signal to, and to tell the old connection from its
  // successor at the end.
  auto masters = ssh_processes_using(tunnels_->runtime_dir());
  ASSERT_EQ(masters.size(), 1U);

  ::kill(masters.front(), SIGKILL);
  // Waiting for the state to leave "up" has to come first. Without it, the next wait could succeed
  // at once on the old state, before the loss was noticed.
  ASSERT_TRUE(eventually([&] { return states() != std::vector<std::string>{"up"}; }));
  // The entry stays in the list while the connection is down and carries the reason.
  EXPECT_FALSE(tunnels_->list().front().last_error.empty());
  ASSERT_TRUE(eventually([&] { return states() == std::vector<std::string>{"up"}; })) << sshd_.log();
  EXPECT_EQ(fetched(local), R"({"status": "ok"})");
  // Opening the same pair again gives back the port handed out before the loss, so addresses
  // already in use stay valid.
  EXPECT_EQ(open(service.port()).value().at("localPort"), local);
  auto reopened = ssh_processes_using(tunnels_->runtime_dir());
  ASSERT_EQ(reopened.size(), 1U);
  // A new process id proves that the connection was really made again.
  EXPECT_NE(reopened.front(), masters.front());
}

TEST_F(SshTunnelsTest, ClosingTheProgramsTunnelsLeavesNoSshProcessAndNoFolder) {
  auto service = http_answer("application/json", R"({"status": "ok"})");
  auto terminal = http_answer("text/html", "page");
  ASSERT_TRUE(open(service.port()));
  ASSERT_TRUE(open(terminal.port()));
  // A copy is needed, because the object that knows the folder is gone when the folder is checked.
  const fs::path dir = tunnels_->runtime_dir();
  ASSERT_FALSE(ssh_processes_using(dir).empty());

  // Same order as in TearDown, which later finds both pointers empty and has nothing left to do.
  dispatcher_.reset();
  tunnels_.reset();
  // Checked once and without polling, so the destructor must not return before its ssh processes
  // have ended.
  EXPECT_TRUE(ssh_processes_using(dir).empty());
  EXPECT_FALSE(fs::exists(dir));
}

TEST_F(SshTunnelsTest, TheHealthCheckOfAModeReachedThroughSshGoesThroughTheTunnel) {
  auto service = http_answer("application/json", R"({"status": "ok", "version": "0.1.0"})");
  // The address names the port on the server; nothing answers at it from here but the tunnel's local end.
  auto record = runtime::mode_for_request("remote", "http://vyre-loopback:" + std::to_string(service.port()),
                                          sshd_.host_alias(), /*through_ssh=*/true);
  // The record is written below the temporary home, the same one the context gives to the
  // commands.
  ASSERT_TRUE(runtime::write_mode(runtime::config_dir(home_.path()), record));

  // No tunnel has been opened by the test, so the command has to open one by itself; the list at
  // the end shows that it did.
  auto health = call("check_service_health", nullptr);
  ASSERT_TRUE(health) << health.error();
  // The version occurs only in the service's body, so finding it shows that the answer came from
  // there.
  EXPECT_EQ(health->value("version", ""), "0.1.0");
  EXPECT_EQ(tunnels_->list().size(), 1U);
}

// One refused request. Its sshHost is a placeholder, {{alias}}, {{unreachable}} or {{option}},
// which the test replaces, since the real values exist only once the fixture is running.
struct Refused {
  std::string name;
  Json payload;  // {{host}} stands for the loopback alias
  std::string error_part;
  friend void PrintTo(const Refused& refused, std::ostream* out) { *out << refused.name; }
};

// The first base brings the running server and tunnels, the second gives access to the parameter.
class SshTunnelRefusal : public SshTunnelsTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(SshTunnelRefusal, FailsWithAClearErrorAndKeepsNothing) {
  const fs::path marker = home_.path() / "proxy-command-ran";
  // A copy, because the parameter is constant and the host is replaced below.
  Json payload = GetParam().payload;
  std::string host = payload.value("sshHost", "");
  if (host == "{{alias}}") host = sshd_.host_alias();
  if (host == "{{unreachable}}") host = sshd_.unreachable_alias();
  if (host == "{{option}}") host = "-oProxyCommand=touch " + marker.string();
  payload["sshHost"] = host;

  auto opened = call("open_tunnel", payload);
  ASSERT_FALSE(opened);
  EXPECT_NE(opened.error().find(GetParam().error_part), std::string::npos) << opened.error();
  // A refused request must leave no entry behind that would be listed or reopened later.
  EXPECT_TRUE(tunnels_->list().empty());
  EXPECT_FALSE(fs::exists(marker));
  // The folder can still be empty when a request is refused early. Searching for an empty text
  // would match every process, so the check is skipped then.
  if (!tunnels_->runtime_dir().empty()) {
    EXPECT_TRUE(ssh_processes_using(tunnels_->runtime_dir()).empty());
  }
}

// The values 0 and 65536 lie just outside the allowed range. A number that is not whole, 84.5,
// gets the same range message, while a port given as text fails with an error that names the
// field.
INSTANTIATE_TEST_SUITE_P(
    Cases, SshTunnelRefusal,
    ::testing::Values(
        Refused{
            "HostLookingLikeAnOption", {{"sshHost", "{{option}}"}, {"remotePort", 8420}}, "must not begin with \"-\""},
        Refused{"NothingListensForSsh", {{"sshHost", "{{unreachable}}"}, {"remotePort", 8420}}, "Connection refused"},
        Refused{"PortZero", {{"sshHost", "{{alias}}"}, {"remotePort", 0}}, "from 1 to 65535"},
        Refused{"PortTooHigh", {{"sshHost", "{{alias}}"}, {"remotePort", 65536}}, "from 1 to 65535"},
        Refused{"PortNotWhole", {{"sshHost", "{{alias}}"}, {"remotePort", 84.5}}, "from 1 to 65535"},
        Refused{"PortAsText", {{"sshHost", "{{alias}}"}, {"remotePort", "8420"}}, "remotePort"}),
    [](const auto& test_case) { return test_case.param.name; });

// The wait is 1000 milliseconds doubled once per attempt: attempt 4 gives 16000, and attempt 5
// would give 32000 but is cut to 30000. Attempt 40 checks that the cap still holds where plain
// doubling would be far beyond a 32-bit number.
TEST(TunnelReopenWait, StartsAtOneSecondAndDoublesUpToThirty) {
  const std::vector<std::pair<int, long>> waits{{0, 1000},  {1, 2000},  {2, 4000},  {3, 8000},
                                                {4, 16000}, {5, 30000}, {6, 30000}, {40, 30000}};
  for (auto [attempt, milliseconds] : waits) {
    EXPECT_EQ(reopen_wait(attempt).count(), milliseconds) << "attempt " << attempt;
  }
}

}  // namespace
}  // namespace vyre::provisioning
