/*
 * Tests how the mode.json record is read, built from a request and written, and how the config
 * directory and the host and port of an address are worked out. Reading is all or nothing: a
 * missing file or an unacceptable record gives the complete defaults, with no error reported.
 * Writing takes two steps, mode_for_request to settle the fields and write_mode to store them, and
 * a failure comes back as an error text. Tests that touch files each use their own temporary home,
 * and most cases sit in tables that one test body runs through.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <tuple>

#include "runtime/config_dir.hpp"
#include "runtime/mode_store.hpp"
#include "support/atomic_file.hpp"
#include "temp_home.hpp"

namespace vyre::runtime {
namespace {

const AppMode kDefaults{};

std::string read_bytes(const std::filesystem::path& path) { return support::read_whole_file(path).value(); }

struct ReadCase {
  // Becomes the suffix of the gtest test name, so it must be unique in its table and hold just
  // letters, digits and underscores.
  const char* name;
  std::string file;
  AppMode expected;
};

class ModeFileReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ModeFileReading, GivesTheRecordOrTheDefaults) {
  vyre::testing::TempDir home;
  auto dir = config_dir(home.path());
  ASSERT_TRUE(support::write_file_atomically(dir / "mode.json", GetParam().file));
  EXPECT_EQ(read_mode(dir), GetParam().expected);
}

// Each text field differs from its default, so a read that fell back to the defaults cannot pass
// for this record.
const AppMode kRemote{"remote", "http://10.0.0.5:8420", "http://10.0.0.5:3000", "box"};

// ssh_host and through_ssh may be absent and then read as empty and false, but a wrong type in
// either rejects the whole record. The mode text is not checked against known names, so "Other" is
// kept. Rejected objects carry usable fields on purpose: taking them one by one from
// missing_web_url would give "remote" and "a" instead of the defaults. The byte \xff cannot occur
// in valid UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModeFileReading,
    ::testing::Values(
        ReadCase{
            "complete",
            R"({"mode":"remote","api_url":"http://10.0.0.5:8420","web_url":"http://10.0.0.5:3000","ssh_host":"box"})",
            kRemote},
        ReadCase{"without_ssh_host", R"({"mode":"remote","api_url":"a","web_url":"w"})", {"remote", "a", "w", ""}},
        ReadCase{"unknown_mode_text_kept", R"({"mode":"Other","api_url":"a","web_url":"w"})", {"Other", "a", "w", ""}},
        ReadCase{
            "extra_keys_ignored", R"({"mode":"local","api_url":"a","web_url":"w","x":[1]})", {"local", "a", "w", ""}},
        ReadCase{"surrounding_blanks",
                 " \n{\"mode\":\"local\",\"api_url\":\"a\",\"web_url\":\"w\"}\n\t ",
                 {"local", "a", "w", ""}},
        ReadCase{"missing_web_url", R"({"mode":"remote","api_url":"a"})", kDefaults},
        ReadCase{"api_url_a_number", R"({"mode":"remote","api_url":8420,"web_url":"w"})", kDefaults},
        ReadCase{"ssh_host_null", R"({"mode":"remote","api_url":"a","web_url":"w","ssh_host":null})", kDefaults},
        ReadCase{"through_ssh",
                 R"({"mode":"remote","api_url":"a","web_url":"w","ssh_host":"box","through_ssh":true})",
                 {"remote", "a", "w", "box", true}},
        ReadCase{"through_ssh_as_text", R"({"mode":"remote","api_url":"a","web_url":"w","through_ssh":"yes"})",
                 kDefaults},
        ReadCase{"repeated_key", R"({"mode":"remote","mode":"local","api_url":"a","web_url":"w"})", kDefaults},
        ReadCase{"trailing_text", R"({"mode":"remote","api_url":"a","web_url":"w"} x)", kDefaults},
        ReadCase{"two_objects", R"({"mode":"remote","api_url":"a","web_url":"w"}{})", kDefaults},
        ReadCase{"invalid_utf8", "{\"mode\":\"remote\",\"api_url\":\"\xff\",\"web_url\":\"w\"}", kDefaults},
        ReadCase{"not_an_object", R"(["remote"])", kDefaults}, ReadCase{"empty_file", "", kDefaults},
        ReadCase{"cut_short", R"({"mode":"remote","api_url":"a","web_u)", kDefaults}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(ModeFile, MissingFileGivesTheDefaults) {
  vyre::testing::TempDir home;
  EXPECT_EQ(read_mode(config_dir(home.path())), kDefaults);
  // Pins the default values themselves. The table above compares with kDefaults and would still
  // pass if those values changed.
  EXPECT_EQ(kDefaults, (AppMode{"local", "http://localhost:8420", "http://localhost:3000", ""}));
}

struct WriteCase {
  const char* name;
  std::string mode;
  // nullopt and an empty string differ: without a url a remote mode gets the default addresses,
  // while an empty url is kept and gives an empty web_url too.
  std::optional<std::string> url;
  std::optional<std::string> ssh_host;
  std::string expected_bytes;
  // Last and defaulted, so that just the cases about SSH forwarding need to give it.
  bool through_ssh = false;
};

class ModeFileWriting : public ::testing::TestWithParam<WriteCase> {};

// Compares raw bytes, so key order, the two-space indent and the lack of a final newline are all
// part of the format. The through_ssh key is written when true and left out when false.
TEST_P(ModeFileWriting, WritesTheExactBytes) {
  vyre::testing::TempDir home;
  auto dir = config_dir(home.path());
  const auto& param = GetParam();
  ASSERT_TRUE(write_mode(dir, mode_for_request(param.mode, param.url, param.ssh_host, param.through_ssh)));
  EXPECT_EQ(read_bytes(dir / "mode.json"), param.expected_bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModeFileWriting,
    ::testing::Values(
        WriteCase{"remote_with_url_and_host", "remote", "http://10.0.0.5:8420", "box",
                  "{\n  \"mode\": \"remote\",\n  \"api_url\": \"http://10.0.0.5:8420\",\n"
                  "  \"web_url\": \"http://10.0.0.5:3000\",\n  \"ssh_host\": \"box\"\n}"},
        WriteCase{"remote_without_url", "remote", std::nullopt, "box",
                  "{\n  \"mode\": \"remote\",\n  \"api_url\": \"http://localhost:8420\",\n"
                  "  \"web_url\": \"http://localhost:3000\",\n  \"ssh_host\": \"box\"\n}"},
        WriteCase{"remote_url_without_api_port", "remote", "https://api.example.test", std::nullopt,
                  "{\n  \"mode\": \"remote\",\n  \"api_url\": \"https://api.example.test\",\n"
                  "  \"web_url\": \"https://api.example.test\",\n  \"ssh_host\": \"\"\n}"},
        WriteCase{"remote_empty_url_kept", "remote", "", std::nullopt,
                  "{\n  \"mode\": \"remote\",\n  \"api_url\": \"\",\n  \"web_url\": \"\",\n  \"ssh_host\": \"\"\n}"},
        WriteCase{"every_port_occurrence_replaced", "remote", "http://h:8420/x:8420", std::nullopt,
                  "{\n  \"mode\": \"remote\",\n  \"api_url\": \"http://h:8420/x:8420\",\n"
                  "  \"web_url\": \"http://h:3000/x:3000\",\n  \"ssh_host\": \"\"\n}"},
        WriteCase{"local_drops_url_and_host", "local", "http://10.0.0.5:8420", "box",
                  "{\n  \"mode\": \"local\",\n  \"api_url\": \"http://localhost:8420\",\n"
                  "  \"web_url\": \"http://localhost:3000\",\n  \"ssh_host\": \"\"\n}"},
        WriteCase{"mode_is_case_sensitive", "Remote", "http://10.0.0.5:8420", "box",
                  "{\n  \"mode\": \"local\",\n  \"api_url\": \"http://localhost:8420\",\n"
                  "  \"web_url\": \"http://localhost:3000\",\n  \"ssh_host\": \"\"\n}"},
        WriteCase{"remote_through_ssh_adds_its_key", "remote", "http://box:8420", "box",
                  "{\n  \"mode\": \"remote\",\n  \"api_url\": \"http://box:8420\",\n"
                  "  \"web_url\": \"http://box:3000\",\n  \"ssh_host\": \"box\",\n  \"through_ssh\": true\n}",
                  true},
        WriteCase{"local_drops_through_ssh", "local", "http://box:8420", "box",
                  "{\n  \"mode\": \"local\",\n  \"api_url\": \"http://localhost:8420\",\n"
                  "  \"web_url\": \"http://localhost:3000\",\n  \"ssh_host\": \"\"\n}",
                  true}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(ModeFile, WrittenRecordReadsBack) {
  vyre::testing::TempDir home;
  auto dir = config_dir(home.path());
  ASSERT_TRUE(write_mode(dir, kRemote));
  EXPECT_EQ(read_mode(dir), kRemote);
  // The empty braces make the end iterator, so this counts the directory's entries; the one
  // expected is mode.json.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "no temporary file may stay behind";
}

TEST(ModeFile, FailedReplaceReportsTheSystemErrorAndLeavesNoTemporaryFile) {
  vyre::testing::TempDir home;
  auto dir = config_dir(home.path());
  // A directory named mode.json cannot be replaced by a regular file, so the write fails at its
  // target. The entry inside it proves afterwards that the obstacle was left untouched.
  std::filesystem::create_directories(dir / "mode.json" / "inside");
  auto written = write_mode(dir, kRemote);
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error(), "Is a directory");
  EXPECT_TRUE(std::filesystem::exists(dir / "mode.json" / "inside"));
  // The single entry is the mode.json directory itself.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

TEST(ModeFile, DirectoryThatCannotBeCreatedIsReported) {
  vyre::testing::TempDir home;
  // A regular file named .config keeps the directory below it from being created. The exact error
  // text is left open here.
  std::ofstream(home.path() / ".config") << "a file where the directory should be";
  auto written = write_mode(config_dir(home.path()), AppMode{});
  ASSERT_FALSE(written);
  EXPECT_FALSE(written.error().empty());
}

TEST(ConfigDir, FallsBackToARelativePathWithoutAHome) {
  // Without a home the result is relative, so it depends on the working directory of the process.
  EXPECT_EQ(config_dir(std::nullopt), std::filesystem::path(".config/quenlorvyre"));
  EXPECT_EQ(config_dir(std::filesystem::path("/home/u")), std::filesystem::path("/home/u/.config/quenlorvyre"));
}

// A mode reached through SSH forwards to the port its address names on the server.
TEST(ServiceAddress, ReadsTheHostAndPortOfAnAddress) {
  // A port counts when it is all digits and from 1 to 65535; 0, 65536 and 84a0 give no port, yet
  // the host is still read. No port is inferred from the scheme, so the https address gives
  // nullopt and not 443. User names and IPv6 brackets are stripped from the host, and the colons
  // inside [fe80::1] are not mistaken for the start of a port.
  const std::vector<std::tuple<std::string, std::string, std::optional<int>>> cases{
      {"http://box:8420", "box", 8420},
      {"http://10.0.0.5:9000/api", "10.0.0.5", 9000},
      {"http://user@box:8421?x=1", "box", 8421},
      {"http://[::1]:8420", "::1", 8420},
      {"http://[fe80::1]", "fe80::1", std::nullopt},
      {"https://api.example.test", "api.example.test", std::nullopt},
      {"http://box:0", "box", std::nullopt},
      {"http://box:65536", "box", std::nullopt},
      {"http://box:84a0", "box", std::nullopt},
      {"", "", std::nullopt},
  };
  for (const auto& [url, host, port] : cases) {
    EXPECT_EQ(url_host(url), host) << url;
    EXPECT_EQ(url_port(url), port) << url;
  }
}

}  // namespace
}  // namespace vyre::runtime
