/*
 * Tests how installed tools are detected, from the parts to the whole: finding the JSON line in a
 * shell's output, turning it into a report, choosing the shell, and running a real bash against a
 * prepared home. That home's profile and fake programs decide what is found, so each test adds its
 * programs before it calls detect_dependencies.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "provisioning/detection_line.hpp"
#include "provisioning/tool_detection.hpp"
#include "temp_home.hpp"

namespace vyre::provisioning {
namespace {

namespace fs = std::filesystem;

struct LineCase {
  const char* name;
  std::string output;
  std::optional<std::string> line;
};

// GoogleTest calls this to print a case, which keeps failure messages to the short name.
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class DetectionLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(DetectionLine, IsTheLastLineStartingWithABrace) {
  auto found = find_detection_line(GetParam().output);
  // The found line is copied into an optional string so that "no line" and a line compare in one
  // step.
  EXPECT_EQ(found ? std::optional<std::string>(*found) : std::nullopt, GetParam().line);
}

// A carriage return is dropped only as part of a line ending, so the one at the very end of the
// output stays. A brace after spaces does not start a detection line.
INSTANTIATE_TEST_SUITE_P(
    Cases, DetectionLine,
    ::testing::Values(LineCase{"only_line", "{\"a\":1}\n", "{\"a\":1}"},
                      LineCase{"banner_before", "Welcome!\n{x}\n", "{x}"},
                      LineCase{"last_of_several", "{first}\nnoise\n{second}\ntrailing text\n", "{second}"},
                      LineCase{"carriage_returns_dropped", "motd\r\n{crlf}\r\n", "{crlf}"},
                      LineCase{"no_final_line_feed", "x\n{end}", "{end}"},
                      LineCase{"carriage_return_without_line_feed_kept", "x\n{end}\r", "{end}\r"},
                      LineCase{"indented_brace_is_not_a_start", "  {indented}\n", std::nullopt},
                      LineCase{"empty_output", "", std::nullopt}, LineCase{"blank_lines", "\n\n\r\n", std::nullopt},
                      LineCase{"lone_brace", "{", "{"}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Only a JSON true switches a tool on: the text "true" and the number 1 do not. An empty Python
// version becomes null, and unknown members are ignored. Text that is not a JSON object gives the
// empty report.
TEST(DetectionReport, TakesOnlyWellTypedMembers) {
  EXPECT_EQ(report_from_detection_line("not json"), DependencyReport{});
  EXPECT_EQ(report_from_detection_line("[true]"), DependencyReport{});
  auto report = report_from_detection_line(
      R"({"python":"","tmux":"true","ttyd":1,"claude":true,"antigravity":true,"docker":null,"extra":true})");
  DependencyReport expected;
  expected.claude = true;
  expected.antigravity = true;
  EXPECT_EQ(report, expected);
  EXPECT_EQ(to_json(report).dump(),
            R"({"python":null,"tmux":false,"ttyd":false,"graphify":false,"claude":true,"codex":false,)"
            R"("gemini":false,"antigravity":true,"copilot":false,"docker":false,"kubectl":false})");
}

TEST(DetectionShell, FallsBackToTheAccountsShellWhenShellIsUnsetOrUnusable) {
  EXPECT_EQ(detection_shell("/bin/bash"), "/bin/bash");
  const std::string fallback = detection_shell(std::nullopt);
  EXPECT_TRUE(fs::exists(fallback)) << fallback;
  EXPECT_EQ(detection_shell(""), fallback);
  // The byte FF can never occur in valid UTF-8; such a path is treated like an unset shell.
  EXPECT_EQ(detection_shell("/bin/\xff"), fallback);
}

// A home whose login profile prints a banner and replaces PATH with a folder of fake programs, so the machine's
// own tools do not count.
class LocalDetection : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(bin());
    // The profile replaces PATH, so these two real programs are linked into the folder to stay
    // reachable.
    for (const char* real : {"which", "head"}) fs::create_symlink(fs::path("/usr/bin") / real, bin() / real);
    // The banner contains a brace, but not at the start of its line, so it must not be mistaken
    // for the report.
    std::ofstream(home_.path() / ".profile") << "echo 'Last login: yesterday {banner}'\nPATH=\"$HOME/bin\"\n";
  }
  fs::path bin() const { return home_.path() / "bin"; }
  // Permissions are set after writing, so even a file without write permission can get its
  // contents.
  void program(const char* name, const std::string& body = "", fs::perms perms = fs::perms::owner_all) {
    std::ofstream(bin() / name) << "#!/bin/sh\n" << body;
    fs::permissions(bin() / name, perms);
  }

  vyre::testing::TempDir home_;
};

TEST_F(LocalDetection, ReportsTheProgramsOnTheProfilesPath) {
  program("agy");
  program("tmux");
  program("claude");
  program("codex", "", fs::perms::owner_read);  // not executable
  fs::create_directories(bin() / "gemini");     // not a file

  auto report = detect_dependencies("/bin/bash", home_.path());
  DependencyReport expected;
  // The program `agy` is reported as antigravity. The unexecutable file and the directory must
  // stay false.
  expected.antigravity = expected.tmux = expected.claude = true;
  EXPECT_EQ(report, expected) << to_json(report).dump();

  program("python3", "echo 'Python 3.12.1'\necho 'second line'\n");
  // Only the first line of the program's output becomes the version.
  EXPECT_EQ(detect_dependencies("/bin/bash", home_.path()).python, "Python 3.12.1");
}

TEST_F(LocalDetection, AShellThatCannotStartOrPrintsNoLineGivesTheEmptyReport) {
  // With a program present, an empty report shows that detection gave nothing, not that there was
  // nothing to find.
  program("agy");
  EXPECT_EQ(detect_dependencies((home_.path() / "no-such-shell").string(), home_.path()), DependencyReport{});
  // The profile now ends the login shell before the detection line can be printed.
  std::ofstream(home_.path() / ".profile", std::ios::app) << "exit 0\n";
  EXPECT_EQ(detect_dependencies("/bin/bash", home_.path()), DependencyReport{});
}

}  // namespace
}  // namespace vyre::provisioning
