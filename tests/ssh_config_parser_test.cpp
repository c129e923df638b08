/*
 * Checks how the text of an ssh client configuration becomes a list of SshHost entries. Each case
 * gives a text and the entries expected from it, and the whole lists are compared, so order,
 * duplicates and unset fields count too. The parser receives the home directory as an argument,
 * which keeps the results independent of the machine running the tests.
 */
#include <gtest/gtest.h>

#include "provisioning/ssh_config_parser.hpp"

namespace vyre::provisioning {
namespace {

constexpr std::string_view kHome = "/home/ada";

// The default arguments are what an entry gets when its keyword is absent or unusable: empty texts
// and port 22.
SshHost host(std::string alias, std::string hostname = "", std::string user = "", std::uint16_t port = 22,
             std::string identity_file = "") {
  return SshHost{std::move(alias), std::move(hostname), std::move(user), port, std::move(identity_file)};
}

struct ParseCase {
  const char* name;
  std::string text;
  std::vector<SshHost> expected;
};

// GoogleTest finds this by argument type and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.name; }

class SshConfigParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(SshConfigParsing, YieldsTheHostEntries) {
  EXPECT_EQ(parse_ssh_config(GetParam().text, kHome), GetParam().expected);
}

// Ports above 65535 fall back to 22, so 70000 is dropped while 65535 stays, and one leading plus
// is allowed. A keyword ends at white space: "HostName=example" is not recognised, and "HostName =
// example" stores "= example". A keyword without a value leaves the earlier value alone. Each
// tilde is replaced, so ~/a~b becomes /home/ada/a/home/adab. A Match line does not close the open
// entry, so the HostName after it still lands in t.
INSTANTIATE_TEST_SUITE_P(
    Cases, SshConfigParsing,
    ::testing::Values(
        ParseCase{"wildcard_defaults_dropped_and_full_entry_read",
                  "Host *\n  ServerAliveInterval 30\n\nHost web\n  HostName 10.0.0.5\n  User deploy\n  Port 2222\n"
                  "  IdentityFile ~/.ssh/web_key\n",
                  {host("web", "10.0.0.5", "deploy", 2222, "/home/ada/.ssh/web_key")}},
        ParseCase{"unreadable_ports_fall_back_to_22",
                  "Host a\nPort abc\nHost b\nPort -1\nHost c\nPort 70000\nHost d\nPort +2200\nHost e\nPort +\n"
                  "Host f\nPort ++22\nHost g\nPort 22x\nHost h\nPort 65535\n",
                  {host("a"), host("b"), host("c"), host("d", "", "", 2200), host("e"), host("f"), host("g"),
                   host("h", "", "", 65535)}},
        ParseCase{"keyword_case_and_equals_sign",
                  "Host a\nHOSTNAME one\nHost b\nhostname two\nHost c\nHostName three\nHost d\nHostName=example\n"
                  "Host e\nHostName = example\n",
                  {host("a", "one"), host("b", "two"), host("c", "three"), host("d"), host("e", "= example")}},
        ParseCase{"patterns_asterisk_drops_question_mark_keeps",
                  "Host web-*\nUser x\nHost web-?\nUser y\nHost !bad\nHost db prod-db\n",
                  {host("web-?", "", "y"), host("!bad"), host("db prod-db")}},
        ParseCase{"no_host_line_gives_nothing", "HostName orphan\nUser nobody\n", {}},
        ParseCase{"open_entry_at_end_of_file_without_line_feed", "Host last\n  HostName end", {host("last", "end")}},
        ParseCase{"white_space_comments_and_carriage_returns",
                  "# Host commented\r\n\t  Host \t spaced  \r\n\r\n   \n\tUser\t\tme  \r\n  # HostName no\r\nUser\n",
                  {host("spaced", "", "me")}},
        ParseCase{"every_tilde_replaced_and_match_keeps_the_entry",
                  "Host t\nIdentityFile ~/a~b\nMatch user root\nHostName after-match\nInclude other\n",
                  {host("t", "after-match", "", 22, "/home/ada/a/home/adab")}},
        ParseCase{"duplicates_keep_file_order", "Host b\nHost a\nHost b\n", {host("b"), host("a"), host("b")}},
        ParseCase{"empty_text", "", {}}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace vyre::provisioning
