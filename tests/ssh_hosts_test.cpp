/*
 * Checks the functions that work on a user's .ssh directory: reading the host list, looking for a
 * key pair and creating one. Each takes the home directory as an argument, and the tests pass a
 * temporary one, so the real home is not touched. Key creation runs the real ssh-keygen, and its
 * result is read back from disk and through check_ssh_keys.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "provisioning/ssh_hosts.hpp"
#include "support/atomic_file.hpp"
#include "temp_home.hpp"

namespace vyre::provisioning {
namespace {

namespace fs = std::filesystem;

void write(const fs::path& file, std::string_view contents) {
  fs::create_directories(file.parent_path());
  // The temporary stream closes at the end of this statement, so the contents are in the file
  // before the next call reads it.
  std::ofstream(file, std::ios::binary) << contents;
}

TEST(ReadSshConfig, ReadsTheUsersFileAndGivesNothingWhenItIsMissingOrNotText) {
  vyre::testing::TempDir home;
  EXPECT_TRUE(read_ssh_config(home.path()).empty());

  write(home.path() / ".ssh" / "config", "Host box\n  IdentityFile ~/.ssh/box\n");
  auto hosts = read_ssh_config(home.path());
  ASSERT_EQ(hosts.size(), 1u);
  // The tilde stands for the home passed in, not for the one of the account running the test.
  EXPECT_EQ(hosts[0].identity_file, (home.path() / ".ssh" / "box").string());

  // The bytes ff and fe cannot occur in UTF-8. The whole file is then given up, including its
  // readable Host line.
  write(home.path() / ".ssh" / "config", "Host box\n  User \xff\xfe\n");
  EXPECT_TRUE(read_ssh_config(home.path()).empty());
}

struct KeyCase {
  const char* name;
  std::vector<std::string> files;  // under .ssh; a trailing slash makes a directory
  bool exists;
  // Name of the private key the report must give, even when no key exists.
  std::string private_name;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class CheckSshKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(CheckSshKeys, NamesThePairItFinds) {
  vyre::testing::TempDir home;
  const fs::path keys = home.path() / ".ssh";
  for (const auto& file : GetParam().files) {
    // A trailing slash makes a directory, for the case where something other than a regular file
    // bears the key's name.
    if (file.ends_with('/')) fs::create_directories(keys / file);
    else write(keys / file, "key");
  }
  auto report = check_ssh_keys(home.path());
  EXPECT_EQ(report.exists, GetParam().exists);
  // Both paths are filled in even when nothing was found, and then name the id_ed25519 pair. A
  // lone id_rsa.pub counts as nothing, since the private half decides.
  EXPECT_EQ(report.private_key_path, (keys / GetParam().private_name).string());
  EXPECT_EQ(report.public_key_path, (keys / (GetParam().private_name + ".pub")).string());
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckSshKeys,
                         ::testing::Values(KeyCase{"none", {}, false, "id_ed25519"},
                                           KeyCase{"ed25519_before_rsa", {"id_rsa", "id_ed25519"}, true, "id_ed25519"},
                                           KeyCase{"rsa_alone", {"id_rsa"}, true, "id_rsa"},
                                           KeyCase{"public_half_alone", {"id_rsa.pub"}, false, "id_ed25519"},
                                           KeyCase{"any_kind_of_file", {"id_ed25519/"}, true, "id_ed25519"}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(CheckSshKeys, WithoutAHomeThePathsAreRelative) {
  // An empty home joined with .ssh gives a relative path rather than one at the root.
  auto report = check_ssh_keys(fs::path());
  EXPECT_EQ(report.private_key_path, ".ssh/id_ed25519");
}

TEST(GenerateSshKey, CreatesAnEd25519KeyOnceAndNeverOverwritesIt) {
  vyre::testing::TempDir home;
  // The test makes no .ssh directory beforehand, so the call has to cope with its absence.
  auto created = generate_ssh_key(home.path(), "ada@example.org", "ssh-keygen");
  ASSERT_TRUE(created) << created.error();
  EXPECT_EQ(*created, (home.path() / ".ssh" / "id_ed25519.pub").string());
  auto public_key = support::read_whole_file(*created);
  ASSERT_TRUE(public_key);
  EXPECT_TRUE(public_key->starts_with("ssh-ed25519 "));
  EXPECT_NE(public_key->find("ada@example.org"), std::string::npos);
  EXPECT_TRUE(check_ssh_keys(home.path()).exists);

  const auto private_before = support::read_whole_file(home.path() / ".ssh" / "id_ed25519");
  // A different comment is passed this time, so an overwritten public key would differ from the
  // text saved above.
  auto again = generate_ssh_key(home.path(), "other@example.org", "ssh-keygen");
  ASSERT_FALSE(again);
  EXPECT_NE(again.error().find("already exists"), std::string::npos) << again.error();
  EXPECT_EQ(support::read_whole_file(home.path() / ".ssh" / "id_ed25519"), private_before);
  EXPECT_EQ(support::read_whole_file(*created), public_key);
}

TEST(GenerateSshKey, FailsWithTheSystemsTextWhenTheProgramOrDirectoryIsMissing) {
  vyre::testing::TempDir home;
  auto missing_program = generate_ssh_key(home.path(), "a@b", "no-such-ssh-keygen");
  ASSERT_FALSE(missing_program);
  EXPECT_EQ(missing_program.error(), "No such file or directory");

  // A plain file takes the place of the home directory, so no .ssh can be made below it and the
  // system answers with its own text for that.
  write(home.path() / "file-not-home", "");
  auto no_directory = generate_ssh_key(home.path() / "file-not-home", "a@b", "ssh-keygen");
  ASSERT_FALSE(no_directory);
  EXPECT_EQ(no_directory.error(), "Not a directory");
}

}  // namespace
}  // namespace vyre::provisioning
