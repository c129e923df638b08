/*
 * Runs the fixture's ssh program against a LoopbackSshd started by each test, and checks the exit
 * code and output of accepted, refused and unreachable logins.
 */
#include <gtest/gtest.h>

#include "fixtures/loopback_sshd.hpp"
#include "support/child_process.hpp"

namespace vyre::testing {
namespace {

// BatchMode=yes stops ssh from asking for a password, so a refused login ends with an error
// instead of waiting at a prompt.
Result<support::ProcessResult> ssh_to(const LoopbackSshd& sshd, const std::string& host, const std::string& command) {
  return support::run_process({sshd.ssh_program().string(), "-o", "BatchMode=yes", host, command});
}

TEST(LoopbackSshd, KeyLoginRunsCommandsWithTheRemoteHomeAndPath) {
  LoopbackSshd sshd;
  auto started = sshd.start();
  ASSERT_TRUE(started) << started.error();
  // The variables are expanded by the remote shell, so the output shows the environment the server
  // gives a session.
  auto result = ssh_to(sshd, sshd.host_alias(), "echo \"$HOME\"; echo \"$PATH\"");
  ASSERT_TRUE(result) << result.error();
  ASSERT_EQ(result->exit_code, 0) << result->errors << sshd.log();
  EXPECT_EQ(result->output,
            sshd.remote_home().string() + "\n" + sshd.remote_bin().string() + ":/usr/local/bin:/usr/bin:/bin\n");
}

TEST(LoopbackSshd, PasswordOnlyServerAndUnreachablePortRefuseBatchClients) {
  LoopbackSshd sshd(LoopbackSshd::Options{.key_login = false});
  auto started = sshd.start();
  ASSERT_TRUE(started) << started.error();
  auto refused = ssh_to(sshd, sshd.host_alias(), "true");
  // The result itself is a success because ssh did run; the refusal shows in its exit code and
  // error output.
  ASSERT_TRUE(refused);
  EXPECT_NE(refused->exit_code, 0);
  EXPECT_NE(refused->errors.find("Permission denied"), std::string::npos) << refused->errors;

  auto unreachable = ssh_to(sshd, sshd.unreachable_alias(), "true");
  ASSERT_TRUE(unreachable);
  EXPECT_NE(unreachable->exit_code, 0);
  EXPECT_NE(unreachable->errors.find("Connection refused"), std::string::npos) << unreachable->errors;
}

}  // namespace
}  // namespace vyre::testing
