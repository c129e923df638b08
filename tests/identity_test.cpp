/*
 * Follows an installation's identity through its file: generated into a throwaway home, stored as
 * identity.json and read back. Generating keeps the slug and time of a file it can parse and makes
 * new ones when the file is absent or broken, so what a test puts there first decides the outcome.
 * A fixed moment is passed wherever the stored time is compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "runtime/config_dir.hpp"
#include "runtime/identity.hpp"
#include "support/atomic_file.hpp"
#include "temp_home.hpp"

namespace vyre::runtime {
namespace {

using namespace std::chrono;

class IdentityFile : public ::testing::Test {
 protected:
  vyre::testing::TempDir home_;
  std::filesystem::path config_ = config_dir(home_.path());
  std::filesystem::path file_ = config_ / "identity.json";
  const system_clock::time_point moment_ = system_clock::time_point(seconds(1734201000));
};

TEST_F(IdentityFile, FirstGenerateWritesANewIdentityAndLoadReadsItBack) {
  EXPECT_EQ(load_identity(config_).error(), "Identity not initialized. Run setup wizard.");

  auto made = generate_identity(config_, "0.1.0", moment_);
  ASSERT_TRUE(made) << made.error();
  EXPECT_EQ(made->slug.size(), 8u);
  EXPECT_TRUE(std::ranges::all_of(made->slug, [](char c) { return kSlugAlphabet.find(c) != std::string_view::npos; }));
  EXPECT_EQ(made->installed_at, "1734201000Z");
  EXPECT_EQ(made->version, "0.1.0");
  // The whole text is compared: two-space indentation, the keys in this order and no line feed at
  // the end.
  EXPECT_EQ(
      support::read_whole_file(file_).value(),
      "{\n  \"slug\": \"" + made->slug + "\",\n  \"installed_at\": \"1734201000Z\",\n  \"version\": \"0.1.0\"\n}");
  EXPECT_EQ(load_identity(config_).value(), *made);
  EXPECT_EQ(installation_slug(config_), made->slug);
}

TEST_F(IdentityFile, LaterGenerateKeepsSlugAndTimeAndRefreshesTheVersion) {
  ASSERT_TRUE(support::write_file_atomically(
      file_, R"({"slug": "abc123xy", "installed_at": "1700000000Z", "version": "0.0.9", "extra": 1})"));
  auto again = generate_identity(config_, "0.1.0", moment_);
  ASSERT_TRUE(again);
  // moment_ is later than the stored 1700000000Z, so a time taken anew would show here. Only the
  // version moves, from 0.0.9 to 0.1.0, and the unknown key "extra" does not make the file
  // invalid.
  EXPECT_EQ(*again, (Identity{"abc123xy", "1700000000Z", "0.1.0"}));
  EXPECT_EQ(load_identity(config_).value(), *again);
}

struct BrokenFile {
  std::string name;
  std::string text;
  std::string error_part;  // from the JSON reader's text
  // GoogleTest calls PrintTo to show a parameter in its messages; without it the struct would
  // appear as raw bytes.
  friend void PrintTo(const BrokenFile& file, std::ostream* out) { *out << file.name; }
};

class BrokenIdentityFile : public IdentityFile, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(BrokenIdentityFile, LoadFailsWithTheReadersTextAndGenerateReplacesIt) {
  ASSERT_TRUE(support::write_file_atomically(file_, GetParam().text));
  auto loaded = load_identity(config_);
  ASSERT_FALSE(loaded);
  EXPECT_NE(loaded.error().find(GetParam().error_part), std::string::npos) << loaded.error();
  // With no identity to read, the slug falls back to the fixed name "vyre" instead of an error.
  EXPECT_EQ(installation_slug(config_), "vyre");

  auto fresh = generate_identity(config_, "0.1.0", moment_);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->installed_at, "1734201000Z");
  EXPECT_EQ(load_identity(config_).value(), *fresh);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenIdentityFile,
    ::testing::Values(
        BrokenFile{"InvalidJson", "{slug:", "parse error"},
        BrokenFile{"MissingInstalledAt", R"({"slug": "abc123xy", "version": "0.1.0"})", "key 'installed_at' not found"},
        BrokenFile{"NumberForSlug", R"({"slug": 7, "installed_at": "1Z", "version": "0.1.0"})", "type must be string"}),
    [](const auto& test_case) { return test_case.param.name; });

TEST_F(IdentityFile, AFailedWriteIsTheSystemsText) {
  // A folder where the file should be: it cannot be read as an identity, nor replaced by one.
  std::filesystem::create_directories(file_ / "occupied");
  auto result = generate_identity(config_, "0.1.0", moment_);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "Is a directory");
  EXPECT_TRUE(std::filesystem::is_directory(file_ / "occupied"));
}

TEST(InstalledAt, WholeSecondsWithZAndZeroBefore1970) {
  // The 999 milliseconds are dropped, not rounded up to 1734201001, and a moment before 1970 gives
  // 0 instead of a negative number.
  EXPECT_EQ(installed_at_text(system_clock::time_point(milliseconds(1734201000999))), "1734201000Z");
  EXPECT_EQ(installed_at_text(system_clock::time_point(seconds(-5))), "0Z");
}

TEST(Slugs, DifferFromOneIdentityToTheNext) {
  std::set<std::string> slugs;
  for (int i = 0; i < 20; ++i) {
    // A new home each time: in a shared one the second call would find the first identity and keep
    // its slug.
    vyre::testing::TempDir home;
    slugs.insert(generate_identity(config_dir(home.path()), "0.1.0").value().slug);
  }
  EXPECT_EQ(slugs.size(), 20u);
}

}  // namespace
}  // namespace vyre::runtime
