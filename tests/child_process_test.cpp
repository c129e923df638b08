/*
 * Drives run_process and BackgroundChild with ordinary system programs such as sh, cat, head and
 * sleep, and checks utf8_lossy on fixed byte strings. The process tests cover the captured
 * streams, the input, the environment, the timeout and a child's tie to the thread that started
 * it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

#include "support/child_process.hpp"
#include "support/utf8_text.hpp"
#include "temp_home.hpp"

namespace vyre::support {
namespace {

TEST(ChildProcess, CapturesBothStreamsAndTheExitCode) {
  // The streams carry different texts and the exit code is not 0, so swapped or merged streams and
  // a default exit code would all show.
  auto result = run_process({"sh", "-c", "printf out; printf err >&2; exit 3"});
  ASSERT_TRUE(result) << result.error();
  EXPECT_EQ(result->output, "out");
  EXPECT_EQ(result->errors, "err");
  EXPECT_EQ(result->exit_code, 3);
}

TEST(ChildProcess, ArgumentsReachTheProgramUnchangedWithoutAShell) {
  // printf repeats its format for each remaining argument, so the bars show where one ends: `a b`
  // split in two would print `a|b|`.
  auto result = run_process({"printf", "%s|", "a b", "$HOME", "; rm -rf /", "*"});
  ASSERT_TRUE(result);
  EXPECT_EQ(result->output, "a b|$HOME|; rm -rf /|*|");
}

TEST(ChildProcess, StandardInputIsClosedUnlessGiven) {
  // cat stops only at the end of its input, so an open and silent stdin would make this call hang.
  EXPECT_EQ(run_process({"cat"})->output, "");
  // More than a pipe buffer holds, so writing and reading must interleave.
  std::string big(1 << 20, 'x');
  ProcessOptions options;
  options.input = big;
  auto echoed = run_process({"cat"}, options);
  ASSERT_TRUE(echoed);
  EXPECT_EQ(echoed->output.size(), big.size());
}

TEST(ChildProcess, InputLeftOverWhenTheChildStopsReadingIsDroppedNotFatal) {
  // Without care the write into the closed pipe raises SIGPIPE and ends the test program itself.
  ProcessOptions options;
  // 8 MiB against the 100000 bytes that head takes, so most of the input is still unwritten when
  // head exits.
  options.input = std::string(8 << 20, 'x');
  for (int run = 0; run < 5; ++run) {
    auto result = run_process({"head", "-c", "100000"}, options);
    ASSERT_TRUE(result) << result.error();
    EXPECT_EQ(result->exit_code, 0);
    EXPECT_EQ(result->output.size(), 100000u);
  }
}

TEST(ChildProcess, EnvironmentChangesAndThePathOfTheChild) {
  vyre::testing::TempDir bin;
  std::ofstream(bin.path() / "only-here") << "#!/bin/sh\necho \"found $GREETING ${HOME:-unset}\"\n";
  std::filesystem::permissions(bin.path() / "only-here", std::filesystem::perms::owner_all);
  ProcessOptions options;
  // Only this PATH names the temporary folder, so finding `only-here` shows that the lookup uses
  // the child's PATH. A nullopt value takes HOME away.
  options.environment = {{"PATH", bin.path().string() + ":/usr/bin:/bin"}, {"GREETING", "hi"}, {"HOME", std::nullopt}};
  auto result = run_process({"only-here"}, options);
  ASSERT_TRUE(result) << result.error();
  EXPECT_EQ(result->output, "found hi unset\n");
}

TEST(ChildProcess, MissingProgramIsAnErrorAndATimeoutKills) {
  auto missing = run_process({"no-such-program-anywhere"});
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), "No such file or directory");
  ProcessOptions options;
  // A timeout is not an error result as a missing program is: the caller gets a value with
  // timed_out set and exit code -1.
  options.timeout = std::chrono::milliseconds(200);
  auto slow = run_process({"sleep", "30"}, options);
  ASSERT_TRUE(slow);
  EXPECT_TRUE(slow->timed_out);
  EXPECT_EQ(slow->exit_code, -1);
}

struct LossyCase {
  std::string bytes;
  std::string text;
};

// The child is reaped by the test (it is this process's child), so "gone" means it ended, not that it became a zombie.
TEST(ChildProcess, AChildTiedToAThreadEndsWithThatThread) {
  // Declared outside the thread so that the object outlives it, which leaves the end of the thread
  // as what stops the child.
  std::optional<BackgroundChild> child;
  std::thread([&] {
    auto started = BackgroundChild::start_ending_with_thread({"sleep", "60"});
    ASSERT_TRUE(started) << started.error();
    child = std::move(*started);
  }).join();
  // A failed ASSERT in the lambda leaves only the lambda, so the optional is checked again before
  // use.
  ASSERT_TRUE(child);
  // Well short of the child's 60 seconds, so a sleep that simply ran out cannot pass.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (child->running() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_FALSE(child->running());

  auto missing = BackgroundChild::start_ending_with_thread({"vyre-no-such-program"});
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), "No such file or directory");
}

TEST(Utf8Lossy, ReplacesEachBrokenSequenceOnce) {
  const std::string r = "\xEF\xBF\xBD";
  // A valid start that breaks off becomes one mark, while a byte that fits nowhere gets its own:
  // `E2 82` gives one, but `ED A0 80` gives three, since A0 may not follow ED.
  const LossyCase cases[] = {
      {"plain", "plain"},
      {"caf\xC3\xA9 \xF0\x9F\x99\x82", "caf\xC3\xA9 \xF0\x9F\x99\x82"},
      {"a\377b", "a" + r + "b"},
      {"\xC0\xAF", r + r},          // overlong
      {"\xED\xA0\x80", r + r + r},  // surrogate
      {"\xE2\x82", r},              // cut short at the end
      {"\342\202x", r + "x"},
      {"\xF4\x90\x80\x80", r + r + r + r},  // past U+10FFFF
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(utf8_lossy(bytes), text) << bytes;
}

}  // namespace
}  // namespace vyre::support
