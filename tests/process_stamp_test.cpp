/*
 * Checks that a process stamp, a process id paired with a start time, tells a live process from
 * one that has ended and from another with the same id. One test follows a forked child from
 * running through zombie to reaped, the other alters the start time in this process's own stamp.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/process_stamp.hpp"

namespace vyre::support {
namespace {

pid_t paused_child() {
  const pid_t child = ::fork();
  if (child == 0) {
    ::pause();
    ::_exit(0);
  }
  // A failed fork returns -1 here, which the caller's check for a positive id catches.
  return child;
}

TEST(ProcessStamp, NamesARunningProcessUntilItIsGone) {
  const pid_t child = paused_child();
  ASSERT_GT(child, 0);
  const auto stamp = stamp_of(child);
  ASSERT_TRUE(stamp);
  EXPECT_TRUE(is_running(*stamp));

  ASSERT_EQ(::kill(child, SIGKILL), 0);
  siginfo_t info{};
  // Waits for the end but leaves the child a zombie: it has ended even though its id is still taken.
  ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT), 0);
  EXPECT_FALSE(is_running(*stamp)) << "a zombie";
  EXPECT_FALSE(stamp_of(child)) << "a zombie";

  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  EXPECT_FALSE(is_running(*stamp)) << "reaped";
}

TEST(ProcessStamp, AnIdTakenByAProcessStartedAtAnotherTimeIsAnotherProcess) {
  const ProcessStamp self = stamp_of_this_process();
  EXPECT_EQ(self.pid, ::getpid());
  EXPECT_TRUE(is_running(self));
  // A start time of 0 means unknown, and one more than that would prove nothing.
  if (self.started == 0) GTEST_SKIP() << "this system does not tell when a process started";
  EXPECT_FALSE(is_running({.pid = self.pid, .started = self.started + 1}));
}

}  // namespace
}  // namespace vyre::support
