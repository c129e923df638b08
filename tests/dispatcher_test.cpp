#include <gtest/gtest.h>

#include <array>
#include <future>
#include <latch>
#include <thread>

#include "commands/dispatcher.hpp"
#include "runtime/config_dir.hpp"
#include "support/atomic_file.hpp"
#include "temp_home.hpp"

namespace vyre::commands {
namespace {

// Dispatches one request and waits for its reply, whichever thread sends it.
Result<Json> call(const Dispatcher& dispatcher, std::string_view name, const Json& payload) {
  std::promise<Result<Json>> answer;
  auto reply = answer.get_future();
  dispatcher.dispatch(name, payload, [&answer](Result<Json> result) { answer.set_value(std::move(result)); });
  return reply.get();
}

class RealCommands : public ::testing::Test {
 protected:
  Context context() {
    Context context;
    context.home_dir = [this] { return std::optional(home_.path()); };
    context.open_uri = [this](const std::string& uri) -> Status {
      opened_.push_back(uri);
      if (opener_error_) return failure(*opener_error_);
      return {};
    };
    context.sign_in_base = "https://site.test";
    return context;
  }

  vyre::testing::TempDir home_;
  std::vector<std::string> opened_;
  std::optional<std::string> opener_error_;
  support::WorkerPool pool_{2};
  Dispatcher dispatcher_{context(), command_table(), pool_};

  std::filesystem::path mode_file() const { return runtime::config_dir(home_.path()) / "mode.json"; }
};

TEST_F(RealCommands, UnknownCommandIsRefusedByName) {
  auto result = call(dispatcher_, "launch_rockets", Json::object());
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "unknown command `launch_rockets`");
  EXPECT_FALSE(call(dispatcher_, "Get_Mode", nullptr)) << "names match case-sensitively";
}

TEST_F(RealCommands, SetModeAcceptsNullAndAbsentOptionalsAndGetModeReadsThemBack) {
  auto set = call(dispatcher_, "set_mode", Json::parse(R"({"mode":"remote","url":null})"));
  ASSERT_TRUE(set) << set.error();
  EXPECT_TRUE(set->is_null());
  auto mode = call(dispatcher_, "get_mode", nullptr);
  ASSERT_TRUE(mode);
  EXPECT_EQ(mode->dump(), R"({"mode":"remote","api_url":"http://localhost:8420","web_url":"http://localhost:3000","ssh_host":""})");
}

TEST_F(RealCommands, SetModeWithoutModeIsRefusedAndLeavesTheFileAlone) {
  ASSERT_TRUE(support::write_file_atomically(mode_file(), "previous"));
  auto result = call(dispatcher_, "set_mode", Json::parse(R"({"url":"http://x:8420"})"));
  ASSERT_FALSE(result);
  EXPECT_NE(result.error().find("`mode`"), std::string::npos);
  EXPECT_NE(result.error().find("`set_mode`"), std::string::npos);
  EXPECT_EQ(support::read_whole_file(mode_file()).value(), "previous");
}

TEST_F(RealCommands, AppVersionAndFolderPickerWithoutAWindow) {
  EXPECT_EQ(call(dispatcher_, "get_app_version", nullptr).value(), Json("0.1.0"));
  auto picked = call(dispatcher_, "pick_folder", nullptr);
  ASSERT_FALSE(picked);
  EXPECT_EQ(picked.error(), "The folder picker needs the desktop window");
}

TEST_F(RealCommands, OpenAuthBrowserOpensTheSignInWebsiteOrReportsTheOpenersError) {
  EXPECT_EQ(call(dispatcher_, "open_auth_browser", Json{{"mode", "signup"}}).value(), Json(nullptr));
  opener_error_ = "Operation not supported";
  auto failed = call(dispatcher_, "open_auth_browser", Json{{"mode", "signin"}});
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error(), "Operation not supported");
  EXPECT_EQ(opened_, (std::vector<std::string>{"https://site.test/auth/sign-up?desktop=1",
                                               "https://site.test/auth/sign-in?desktop=1"}));
}

// A table of probe commands shows how each kind is run.
std::latch* g_both_started = nullptr;
Result<Json> wait_for_partner(const Arguments& args, const Context&) {
  g_both_started->arrive_and_wait();  // deadlocks unless two async calls run at the same time
  return Json(args.string("tag"));
}
Result<Json> which_thread(const Arguments&, const Context&) {
  return Json(std::hash<std::thread::id>{}(std::this_thread::get_id()));
}
Result<Json> fails(const Arguments&, const Context&) { return failure("disk on fire"); }

constexpr std::array kTagArg{ArgSpec{"tag", ArgType::String}};
const std::array kProbeTable{
    Command{"pair", Runs::Async, kTagArg, wait_for_partner},
    Command{"where_sync", Runs::Sync, {}, which_thread},
    Command{"where_async", Runs::Async, {}, which_thread},
    Command{"fails", Runs::Sync, {}, fails},
};

class ProbeCommands : public ::testing::Test {
 protected:
  support::WorkerPool pool_{2};
  Dispatcher dispatcher_{Context{}, kProbeTable, pool_};
};

TEST_F(ProbeCommands, SyncRunsOnTheCallingThreadAndAsyncOnAWorker) {
  const auto here = Json(std::hash<std::thread::id>{}(std::this_thread::get_id()));
  EXPECT_EQ(call(dispatcher_, "where_sync", nullptr).value(), here);
  EXPECT_NE(call(dispatcher_, "where_async", nullptr).value(), here);
}

TEST_F(ProbeCommands, TwoAsyncCallsInFlightEachGetTheirOwnReply) {
  std::latch both_started(2);
  g_both_started = &both_started;
  std::promise<Result<Json>> first, second;
  dispatcher_.dispatch("pair", Json{{"tag", "one"}}, [&](Result<Json> r) { first.set_value(std::move(r)); });
  dispatcher_.dispatch("pair", Json{{"tag", "two"}}, [&](Result<Json> r) { second.set_value(std::move(r)); });
  EXPECT_EQ(first.get_future().get().value(), Json("one"));
  EXPECT_EQ(second.get_future().get().value(), Json("two"));
}

TEST_F(ProbeCommands, FailureTextReachesTheCallerUnchanged) {
  auto result = call(dispatcher_, "fails", nullptr);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "disk on fire");
}

}  // namespace
}  // namespace vyre::commands
