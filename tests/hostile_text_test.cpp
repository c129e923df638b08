// Bytes from the outside world that are not UTF-8, handed to the real vyrectl: every command answers with
// valid UTF-8 (the ill-formed bytes replaced) or an error text, and never ends abnormally.

#include <gtest/gtest.h>

#include <functional>

#include "provisioning/location_inventory.hpp"
#include "runtime/config_dir.hpp"
#include "support/atomic_file.hpp"
#include "support/child_process.hpp"
#include "support/utf8_text.hpp"
#include "temp_home.hpp"

namespace vyre {
namespace {

namespace fs = std::filesystem;

// In UTF-8 the byte E9 opens a sequence of three, but a space follows, so it is ill-formed and
// comes out as one U+FFFD. The space also ends the hex escape, which would otherwise take in a hex
// digit after it.
constexpr char kLatin1Name[] = "Caf\xE9 box";  // what a Latin-1 program writes for "Café box"

// One run of vyrectl: `arrange` fills the home before the process starts, then the command runs
// and its exit code and one fragment of its text are checked.
struct HostileCase {
  const char* name;
  std::function<void(const fs::path& home)> arrange;
  std::vector<std::string> command;
  int exit_code;
  const char* expected;  // a part of the standard output (exit 0) or of the error text (exit 1)
};

// Returns void because ASSERT_TRUE can only stand in a function without a result.
void write(const fs::path& file, const std::string& bytes) { ASSERT_TRUE(support::write_file_atomically(file, bytes)); }

provisioning::LocationRow latin1_row() {
  provisioning::LocationRow row;
  row.id = "box";
  row.name = kLatin1Name;
  row.url = "http://10.0.0.5:8420";
  row.update_status = "idle";
  return row;
}

const HostileCase kCases[] = {
    {"an inventory row that another program wrote in Latin-1",
     [](const fs::path& home) {
       auto directory = provisioning::inventory_directory(home, runtime::config_dir(home));
       ASSERT_TRUE(provisioning::LocationInventory(directory).upsert(latin1_row()));
     },
     {"inventory_list_locations"},
     0,
     "\"name\": \"Caf\uFFFD box\""},
    {"an SSH configuration under a home whose name is not UTF-8",
     [](const fs::path& home) { write(home / ".ssh" / "config", "Host box\n  IdentityFile ~/.ssh/id_box\n"); },
     {"read_ssh_config"},
     0,
     "\uFFFD"},
    {"a key pair under a home whose name is not UTF-8",
     [](const fs::path& home) { write(home / ".ssh" / "id_ed25519.pub", "ssh-ed25519 AAAA test\n"); },
     {"check_ssh_keys"},
     0,
     "\uFFFD"},
    {"an identity file that is not UTF-8",
     [](const fs::path& home) {
       // The bytes FF and FE occur nowhere in UTF-8, so the reader rejects the whole file. The
       // command then fails with exit code 1, unlike get_mode in the next case, which answers
       // "local" for a file it cannot read.
       write(runtime::config_dir(home) / "identity.json",
             "{\"slug\":\"\xFF\xFE\",\"installed_at\":\"1Z\",\"version\":\"0\"}");
     },
     {"get_identity"},
     1,
     "parse error"},
    {"a mode file that is not UTF-8",
     [](const fs::path& home) { write(runtime::config_dir(home) / "mode.json", "{\"mode\":\"remote\xC0\"}"); },
     {"get_mode"},
     0,
     "\"mode\": \"local\""},
    {"a login shell whose output is not UTF-8",
     [](const fs::path& home) {
       // The doubled backslashes leave \377 and \n for the shell's printf, which turns \377 into
       // the byte FF. The script ignores its arguments, so it prints the same line whatever it is
       // asked.
       write(home / "shell", "#!/bin/sh\nprintf 'claude\\377 not found\\n'\n");
       // The file is started as a program through SHELL, so its owner needs the right to execute
       // it.
       fs::permissions(home / "shell", fs::perms::owner_all);
     },
     {"detect_dependencies"},
     0,
     "\"claude\": false"},
};

class HostileText : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileText, AnswersValidUtf8OrAnErrorAndNeverAborts) {
  vyre::testing::TempDir root;
  // A home folder named in Latin-1, as an older system might have made it.
  const fs::path home = root.path() / kLatin1Name;
  fs::create_directories(home);
  GetParam().arrange(home);

  std::vector<std::string> argv{VYRECTL_PROGRAM};
  argv.insert(argv.end(), GetParam().command.begin(), GetParam().command.end());
  support::ProcessOptions options;
  // Each case gets this SHELL, but only the login shell case creates the file.
  options.environment = {{"HOME", home.string()}, {"SHELL", (home / "shell").string()}};
  options.timeout = std::chrono::seconds(60);
  auto ran = support::run_process(argv, options);
  ASSERT_TRUE(ran) << ran.error();

  EXPECT_EQ(ran->exit_code, GetParam().exit_code) << ran->output << ran->errors;
  EXPECT_TRUE(support::is_valid_utf8(ran->output)) << ran->output;
  EXPECT_TRUE(support::is_valid_utf8(ran->errors)) << ran->errors;
  const std::string& shown = ran->exit_code == 0 ? ran->output : ran->errors;
  EXPECT_NE(shown.find(GetParam().expected), std::string::npos) << shown;
  if (ran->exit_code == 0) {
    // The last argument turns exceptions off, so bad JSON comes back as a discarded value and
    // fails this expectation instead of throwing.
    EXPECT_FALSE(Json::parse(ran->output, nullptr, false).is_discarded()) << ran->output;
  }
}

// GoogleTest takes only letters, digits and underscores in a test name, so "an identity file that
// is not UTF-8" becomes "an_identity_file_that_is_not_UTF_8".
INSTANTIATE_TEST_SUITE_P(Commands, HostileText, ::testing::ValuesIn(kCases), [](const auto& test_case) {
  std::string name;
  for (char c : std::string(test_case.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

TEST(HostileText, ArgumentsThatAreNotUtf8AreRefusedAsInvalidJson) {
  auto ran = support::run_process({VYRECTL_PROGRAM, "set_mode", "{\"mode\":\"remote\xFF\"}"});
  ASSERT_TRUE(ran);
  // Exit code 2 sets arguments that cannot be parsed apart from a command that ran and failed,
  // which exits with 1.
  EXPECT_EQ(ran->exit_code, 2);
  EXPECT_EQ(ran->errors, "vyrectl: the arguments are not valid JSON\n");
}

}  // namespace
}  // namespace vyre
