// test_ssh and detect_remote_deps against a real sshd on loopback, whose sessions run as the "remote" machine.
#include <gtest/gtest.h>

#include <fstream>

#include "fixtures/loopback_sshd.hpp"
#include "provisioning/ssh_host_probe.hpp"
#include "provisioning/tool_detection.hpp"
#include "standin_process.hpp"
#include "support/child_process.hpp"
#include "temp_home.hpp"

namespace vyre::provisioning {
namespace {

namespace fs = std::filesystem;
using vyre::testing::LoopbackSshd;

// The stream is a temporary and closes before the mode is set. That matters, because Linux refuses
// to execute a file that is still open for writing.
void write_program(const fs::path& file, const std::string& script) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << script;
  fs::permissions(file, fs::perms::owner_all);
}

// Each test gets a server of its own. A failed assertion in SetUp keeps the test body from running
// against a server that did not start.
class SshRemote : public ::testing::Test {
 protected:
  void SetUp() override {
    auto started = sshd_.start();
    ASSERT_TRUE(started) << started.error();
  }
  std::string ssh() const { return sshd_.ssh_program().string(); }

  LoopbackSshd sshd_;
};

TEST_F(SshRemote, ConnectsAndDetectsTheApiOnlyWhenItsHealthAnswers200) {
  // The remote curl runs for real; only its connection to localhost:8420 is sent to the port in api_port, so the
  // test neither needs nor disturbs that fixed port.
  const fs::path api_port = sshd_.remote_home() / "api_port";
  // The script reads the port file at each run, so a test can point the remote curl elsewhere by
  // rewriting api_port alone. The option changes only where the connection goes; the requested
  // address stays localhost:8420.
  write_program(sshd_.remote_bin() / "curl",
                "#!/bin/sh\nexec /usr/bin/curl --connect-to \"localhost:8420:127.0.0.1:$(cat '" + api_port.string() +
                    "')\" \"$@\"\n");
  std::ofstream(api_port) << "1";  // nothing listens there

  // Success speaks of the ssh login alone, so it is true even though the health request finds
  // nothing.
  auto nothing = test_ssh(sshd_.host_alias(), ssh());
  EXPECT_EQ(nothing.host, sshd_.host_alias());
  EXPECT_TRUE(nothing.success) << nothing.message << sshd_.log();
  EXPECT_FALSE(nothing.vyre_api_running);
  EXPECT_EQ(nothing.message, "Connected — Vyre API not detected");

  vyre::testing::TempDir api_home;
  auto api = vyre::testing::api_standin(api_home.path());
  std::ofstream(api_port, std::ios::trunc) << api.port();
  auto running = test_ssh(sshd_.host_alias(), ssh());
  EXPECT_TRUE(running.success);
  EXPECT_TRUE(running.vyre_api_running) << running.message;
  EXPECT_EQ(running.message, "Connected — Vyre API running");

  auto fault =
      support::run_process({"curl", "-sf", "-X", "POST", "-H", "Content-Type: application/json", "-d",
                            R"({"path": "/api/health", "status": 500})", api.base_url() + "/__standin/faults"});
  ASSERT_TRUE(fault && fault->succeeded());
  auto failing = test_ssh(sshd_.host_alias(), ssh());
  EXPECT_TRUE(failing.success);
  EXPECT_FALSE(failing.vyre_api_running);
  EXPECT_EQ(failing.message, "Connected — Vyre API not detected");
}

// With key login switched off, the call must come back with ssh's refusal instead of waiting for
// someone to type a password.
TEST(SshRemotePasswordOnly, BatchModeLoginFailsWithSshsOwnText) {
  LoopbackSshd sshd(LoopbackSshd::Options{.key_login = false});
  auto started = sshd.start();
  ASSERT_TRUE(started) << started.error();
  auto report = test_ssh(sshd.host_alias(), sshd.ssh_program().string());
  EXPECT_FALSE(report.success);
  EXPECT_FALSE(report.vyre_api_running);
  EXPECT_NE(report.message.find("Permission denied"), std::string::npos) << report.message;
  // The output of ssh ends in a line feed, which must be trimmed before the text is shown as a
  // message.
  EXPECT_FALSE(report.message.ends_with('\n'));
}

TEST_F(SshRemote, UnreachableHostAndMissingSshAreReportedNotThrown) {
  auto unreachable = test_ssh(sshd_.unreachable_alias(), ssh());
  EXPECT_FALSE(unreachable.success);
  EXPECT_NE(unreachable.message.find("Connection refused"), std::string::npos) << unreachable.message;

  // A program that cannot be started gets a prefix of its own, which sets it apart from a
  // connection that ssh itself reports as failed.
  auto no_ssh = test_ssh(sshd_.host_alias(), "no-such-ssh-program");
  EXPECT_FALSE(no_ssh.success);
  EXPECT_EQ(no_ssh.message, "SSH not available: No such file or directory");

  auto remote = detect_remote_deps(sshd_.unreachable_alias(), ssh());
  ASSERT_FALSE(remote);
  EXPECT_NE(remote.error().find("Connection refused"), std::string::npos) << remote.error();
}

TEST_F(SshRemote, AHostThatLooksLikeAnOptionIsNeverPassedAsOne) {
  vyre::testing::TempDir scratch;
  const fs::path marker = scratch.path() / "proxy-command-ran";
  // Read as an option, this text would make ssh run touch on this machine and create the marker.
  // The missing marker at the end therefore shows that the text did not reach ssh as an option.
  const std::string hostile = "-oProxyCommand=touch " + marker.string();

  auto report = test_ssh(hostile, ssh());
  EXPECT_FALSE(report.success);
  // The report still carries the host exactly as it was given.
  EXPECT_EQ(report.host, hostile);
  EXPECT_FALSE(detect_remote_deps(hostile, ssh()));
  EXPECT_FALSE(fs::exists(marker));
}

TEST_F(SshRemote, RemoteDetectionTakesTheLastBraceLineAfterAProfileBanner) {
  // The first banner line has braces in its middle and the second begins with one, but neither is
  // JSON. Taking the first line with a brace would return a banner. The profile also puts
  // $HOME/bin on PATH, where the programs below are looked for.
  write_program(sshd_.remote_home() / ".profile",
                "echo 'Welcome to the loopback host {not json}'\necho '{ also a banner'\n"
                "PATH=\"$HOME/bin:$PATH\"\n");
  // These scripts do nothing when run, so being found is enough to be reported. The program agy
  // appears under the key antigravity, and graphify has no key in the result.
  for (const char* tool : {"agy", "claude", "graphify"}) write_program(sshd_.remote_bin() / tool, "#!/bin/sh\n");

  auto line = detect_remote_deps(sshd_.host_alias(), ssh());
  ASSERT_TRUE(line) << line.error() << sshd_.log();
  EXPECT_FALSE(line->ends_with('\n'));
  // With false as the last argument, bad JSON gives a discarded value instead of an exception, and
  // the assertion below can print the line.
  Json parsed = Json::parse(*line, nullptr, false);
  ASSERT_TRUE(parsed.is_object()) << *line;
  std::vector<std::string> keys;
  for (const auto& [key, value] : parsed.items()) keys.push_back(key);
  // Comparing vectors fixes the order of the keys as well as their names, so adding or moving a
  // tool changes this list.
  EXPECT_EQ(keys, (std::vector<std::string>{"python", "tmux", "ttyd", "claude", "codex", "gemini", "antigravity",
                                            "copilot", "docker", "kubectl"}));
  EXPECT_EQ(parsed["antigravity"], true);
  EXPECT_EQ(parsed["claude"], true);
  EXPECT_EQ(parsed["gemini"], false);
}

}  // namespace
}  // namespace vyre::provisioning
