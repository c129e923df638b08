/*
 * Stores a service address in the mode file of a throwaway home, then runs the health check, which
 * is given only the config folder and a time limit. The services are short-lived Python processes
 * whose flags fix the status, type and body they answer with, or keep them silent. What comes back
 * is either the JSON that the service sent or an error text, and the tests compare both.
 */
#include <gtest/gtest.h>

#include "runtime/config_dir.hpp"
#include "runtime/health_check.hpp"
#include "runtime/mode_store.hpp"
#include "standin_process.hpp"
#include "temp_home.hpp"

namespace vyre::runtime {
namespace {

class HealthCheck : public ::testing::Test {
 protected:
  // `answering` starts its script by the bare name python3, so PATH has to be settled before the
  // first test.
  static void SetUpTestSuite() { vyre::testing::put_real_python3_first_on_path(); }
  // Points the connection mode at `url` and checks health there.
  Result<Json> check_at(const std::string& url, std::chrono::milliseconds limit = kHealthCheckLimit) {
    // EXPECT rather than ASSERT, because a failed ASSERT returns without a value and this function
    // has to return a Result.
    EXPECT_TRUE(write_mode(config_, mode_for_request("remote", url, std::nullopt)));
    return check_service_health(config_, limit);
  }
  static vyre::testing::ListeningProcess answering(std::vector<std::string> args) {
    args.insert(args.begin(), {"python3", (vyre::testing::source_dir() / "tests/fixtures/http_answer.py").string()});
    return vyre::testing::ListeningProcess(args);
  }

  vyre::testing::TempDir home_;
  // Built from home_, so it has to stay declared after it: members are initialised in the order of
  // declaration.
  std::filesystem::path config_ = config_dir(home_.path());
};

TEST_F(HealthCheck, AJsonBodyIsTheAnswerWhateverTheStatus) {
  auto unavailable = answering({"--status", "503", "--body", R"({"status":"degraded","version":"0.2.0"})"});
  auto result = check_at(unavailable.base_url());
  ASSERT_TRUE(result) << result.error();
  EXPECT_EQ(result->dump(), R"({"status":"degraded","version":"0.2.0"})");
}

TEST_F(HealthCheck, FailuresAreTheClientsOrReadersTexts) {
  auto html = answering({"--status", "502", "--type", "text/html", "--body", "<html>Bad Gateway</html>"});
  auto not_json = check_at(html.base_url());
  ASSERT_FALSE(not_json);
  EXPECT_NE(not_json.error().find("parse error"), std::string::npos) << not_json.error();

  auto empty_url = check_at("");
  ASSERT_FALSE(empty_url);
  EXPECT_NE(empty_url.error().find("URL"), std::string::npos) << empty_url.error();

  auto refused = check_at("http://127.0.0.1:1");
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().find("Failed to connect"), std::string::npos) << refused.error();
}

TEST_F(HealthCheck, AServiceThatNeverAnswersFailsAtTheLimit) {
  auto silent = answering({"--silent"});
  auto result = check_at(silent.base_url(), std::chrono::milliseconds(300));
  ASSERT_FALSE(result);
  EXPECT_NE(result.error().find("timed out"), std::string::npos) << result.error();
}

}  // namespace
}  // namespace vyre::runtime
