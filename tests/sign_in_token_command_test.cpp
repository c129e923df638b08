/*
 * Runs the verify_sign_in_token command against a local sign-in website that issues real tokens. A
 * token is fetched from the website with curl, then verified through a dispatcher whose context
 * names the address to fetch the keys from. Token and key address are chosen separately, so a test
 * can spoil one and keep the other good. The website process is started once and shared by the
 * tests of the suite.
 */
#include <gtest/gtest.h>

#include "command_call.hpp"
#include "standin_process.hpp"
#include "support/child_process.hpp"

namespace vyre::commands {
namespace {

// The sign-in website stand-in issues real tokens; the command fetches its published keys over loopback.
class SignInTokenCommand : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    state_ = new vyre::testing::TempDir();
    // Port 0 lets the system pick a free port, so the tests must ask base_url for the address.
    website_ =
        new vyre::testing::ListeningProcess({(vyre::testing::source_dir() / "devservices" / "serve-signin").string(),
                                             "--port", "0", "--state", state_->path().string()});
  }
  static void TearDownTestSuite() {
    // The website goes before its state directory, which it may use for as long as it runs.
    delete website_;
    delete state_;
  }

  // An empty fault asks for a genuine token; another value is sent as a form field and selects the
  // kind of bad token.
  static std::string issue_token(const std::string& fault = "") {
    std::vector<std::string> curl{"curl", "-s", "-d", "name=Ada Lovelace", "-d", "email=ada@example.test"};
    if (!fault.empty()) curl.insert(curl.end(), {"-d", "fault=" + fault});
    curl.push_back(website_->base_url() + "/__standin/token");
    auto issued = support::run_process(curl);
    return Json::parse(issued.value().output)["token"].get<std::string>();
  }

  Result<Json> verify(const std::string& token, const std::string& base) {
    // Context and dispatcher are built anew for each call, so the address given in one call does
    // not carry over through them to the next.
    Context context;
    context.sign_in_base = base;
    Dispatcher dispatcher(context, command_table(), pool_);
    return vyre::testing::call_command(dispatcher, "verify_sign_in_token", Json{{"token", token}});
  }

  support::WorkerPool pool_{1};
  // These are static because the suite-level set-up runs without a fixture object.
  static inline vyre::testing::TempDir* state_ = nullptr;
  static inline vyre::testing::ListeningProcess* website_ = nullptr;
};

TEST_F(SignInTokenCommand, AnswersTheClaimsOfAGenuineToken) {
  auto claims = verify(issue_token(), website_->base_url());
  ASSERT_TRUE(claims) << claims.error();
  EXPECT_EQ((*claims)["email"], "ada@example.test");
  // The token was requested for "Ada Lovelace", of which first_name holds the first word.
  EXPECT_EQ((*claims)["first_name"], "Ada");
}

TEST_F(SignInTokenCommand, RefusesTheWebsitesBadTokens) {
  const std::pair<const char*, const char*> cases[] = {
      {"expired", "The sign-in token has expired"},
      {"unknown-key", "The sign-in token was signed by an unknown key"},
      {"alg-none", "The sign-in token's algorithm is not accepted"},
      {"malformed", "The sign-in token is malformed"},
  };
  // The key address is the good one in each round, so the refusal comes from the token, and the
  // exact text tells the four reasons apart.
  for (const auto& [fault, reason] : cases) {
    auto refused = verify(issue_token(fault), website_->base_url());
    ASSERT_FALSE(refused) << fault;
    EXPECT_EQ(refused.error(), reason) << fault;
  }
}

TEST_F(SignInTokenCommand, KeysAreNeverFetchedOverPlainHttpFromAnotherMachine) {
  // The token is genuine here, so only the address can cause the refusal. Plain HTTP itself is
  // accepted on loopback, as the first test shows.
  auto refused = verify(issue_token(), "http://sign-in.example.test");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "The sign-in website's keys are only fetched over HTTPS");
}

// A website redirecting its key document: the next hop must meet the same rule as the first address.
TEST_F(SignInTokenCommand, KeyRedirectsAreFollowedOnlyToTrustedAddresses) {
  auto redirecting_to = [](const std::string& location) {
    return std::make_unique<vyre::testing::ListeningProcess>(
        std::vector<std::string>{"python3", (vyre::testing::source_dir() / "tests/fixtures/http_answer.py").string(),
                                 "--status", "302", "--location", location});
  };
  // The first hop is plain HTTP on loopback and passes; the refusal has to come from the redirect
  // target.
  auto to_plain_http = redirecting_to("http://sign-in.example.test/.well-known/jwks.json");
  auto refused = verify(issue_token(), to_plain_http->base_url());
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(),
            "The sign-in website's keys could not be fetched: The sign-in website's keys are only fetched over HTTPS");

  // The same redirect, now to the loopback website, must succeed, which shows that redirects are
  // not refused as such.
  auto to_this_machine = redirecting_to(website_->base_url() + "/.well-known/jwks.json");
  auto accepted = verify(issue_token(), to_this_machine->base_url());
  EXPECT_TRUE(accepted) << accepted.error();
}

}  // namespace
}  // namespace vyre::commands
