/*
 * Checks that install_dep turns a short package name into a fixed brew or npm command, and how it
 * answers each outcome. An unknown name is an error, while a command that cannot start or exits
 * with a failure still gives a report, with success false. The fixture swaps both managers for
 * shell scripts, so nothing is really installed; the scripts leave their arguments in a file that
 * the test reads back after the call.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "provisioning/package_install.hpp"
#include "support/atomic_file.hpp"
#include "temp_home.hpp"

namespace vyre::provisioning {
namespace {

namespace fs = std::filesystem;

TEST(InstallDep, NamesOutsideTheTableAreRefused) {
  for (const char* name : {"node", "Tmux", "", "tmux ", "python@3.12", "-g"}) {
    auto refused = install_dep(name, "/nonexistent");
    ASSERT_FALSE(refused) << name;
    EXPECT_EQ(refused.error(), std::string("Unknown package: ") + name);
  }
}

TEST(InstallDep, AMissingPackageManagerIsAFailedReportNotAnError) {
  vyre::testing::TempDir empty_path;
  auto report = install_dep("tmux", empty_path.path().string());
  ASSERT_TRUE(report) << report.error();
  EXPECT_EQ(to_json(*report).dump(),
            R"({"package":"tmux","success":false,"output":"Failed to run brew: No such file or directory"})");
}

// Fake brew and npm on the PATH given to install_dep record the arguments they were run with.
class FakePackageManagers : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* manager : {"brew", "npm"}) {
      // Only shell built-ins: the PATH holds nothing but these fakes.
      std::ofstream(bin_.path() / manager) << "#!/bin/sh\n"
                                              "printf '%s|' \"$0\" \"$@\" > \"${0%/*}/ran\"\n"
                                              "[ -e \"${0%/*}/fail\" ] && { echo broken >&2; exit 1; }\n"
                                              "echo installed\n";
      // A file made by ofstream has no execute permission, so without this the fakes could not be
      // started.
      fs::permissions(bin_.path() / manager, fs::perms::owner_all);
    }
  }
  std::string ran() const { return support::read_whole_file(bin_.path() / "ran").value_or(""); }

  vyre::testing::TempDir bin_;
};

// The record starts with the script's full path, so joining the folder to "brew|install|tmux|"
// gives the whole expected text, and an extra argument would show up.
TEST_F(FakePackageManagers, RunsTheTablesCommandDirectly) {
  const std::pair<const char*, std::string> table[] = {
      {"tmux", "brew|install|tmux|"},
      {"ttyd", "brew|install|ttyd|"},
      {"python", "brew|install|python@3.12|"},
      {"claude", "npm|install|-g|@anthropic-ai/claude-code|"},
      {"gemini", "npm|install|-g|@google/gemini-cli|"},
      {"codex", "npm|install|-g|@openai/codex|"},
  };
  for (const auto& [package, arguments] : table) {
    auto report = install_dep(package, bin_.path().string());
    ASSERT_TRUE(report) << report.error();
    EXPECT_TRUE(report->success) << package;
    EXPECT_EQ(report->output, "installed\n");
    EXPECT_EQ(ran(), (bin_.path() / arguments).string());
  }
}

// The empty "fail" file makes the fake write to its error stream and exit with 1.
TEST_F(FakePackageManagers, ANonZeroExitAnswersTheErrorOutput) {
  std::ofstream(bin_.path() / "fail");
  auto report = install_dep("codex", bin_.path().string());
  ASSERT_TRUE(report);
  EXPECT_FALSE(report->success);
  EXPECT_EQ(report->output, "broken\n");
}

}  // namespace
}  // namespace vyre::provisioning
