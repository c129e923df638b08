/*
 * Tests Dispatcher in two ways: with the real command table on a temporary home, and with a table
 * of probe commands built to show threading and error handling. Requests go in as a name and a
 * JSON payload, and the reply comes back through a future, whichever thread answers. The opener
 * and the notifier in the first fixture only record what they are given, so nothing appears on the
 * desktop. One longer test holds four installs open with a fake ssh and asks for a health check
 * meanwhile.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <future>
#include <latch>
#include <thread>

#include "command_call.hpp"
#include "commands/dispatcher.hpp"
#include "runtime/config_dir.hpp"
#include "runtime/mode_store.hpp"
#include "standin_process.hpp"
#include "support/atomic_file.hpp"
#include "temp_home.hpp"

namespace vyre::commands {
namespace {

using vyre::testing::send_command;

Result<Json> call(const Dispatcher& dispatcher, std::string_view name, const Json& payload) {
  return vyre::testing::call_command(dispatcher, name, payload);
}

class RealCommands : public ::testing::Test {
 protected:
  // The callbacks capture `this` and read the members when they are called, so a test can set
  // opener_error_ long after the dispatcher was built. No lock guards the recorded lists: tests
  // read them only after `call` has waited for the reply.
  Context context() {
    Context context;
    context.home_dir = [this] { return std::optional(home_.path()); };
    context.open_uri = [this](const std::string& uri) -> Status {
      // Recorded before the error is looked at, so an address whose opening fails is listed too,
      // as the sign-in test expects.
      opened_.push_back(uri);
      if (opener_error_) return failure(*opener_error_);
      return {};
    };
    context.sign_in_base = "https://site.test";
    context.notify_desktop = [this](const DesktopNotice& notice) -> Status {
      notices_.push_back(notice.title + "|" + notice.body);
      return {};
    };
    return context;
  }

  vyre::testing::TempDir home_;
  std::vector<std::string> opened_;
  std::vector<std::string> notices_;
  std::optional<std::string> opener_error_;
  // dispatcher_ is built from context() and pool_, so it has to stand below the pool and the
  // members that the callbacks use. Teardown runs in reverse, which ends the dispatcher and the
  // pool while the home folder and the lists still exist.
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
  // The URL is sent as null and the host is not sent at all; both end in the defaults that
  // get_mode reports below.
  auto set = call(dispatcher_, "set_mode", Json::parse(R"({"mode":"remote","url":null})"));
  ASSERT_TRUE(set) << set.error();
  EXPECT_TRUE(set->is_null());
  auto mode = call(dispatcher_, "get_mode", nullptr);
  ASSERT_TRUE(mode);
  EXPECT_EQ(mode->dump(),
            R"({"mode":"remote","api_url":"http://localhost:8420","web_url":"http://localhost:3000","ssh_host":""})");
}

TEST_F(RealCommands, SetModeWithoutModeIsRefusedAndLeavesTheFileAlone) {
  // The old content need not be a valid mode file. Any text that set_mode would not write shows
  // whether the refusal came before the write.
  ASSERT_TRUE(support::write_file_atomically(mode_file(), "previous"));
  auto result = call(dispatcher_, "set_mode", Json::parse(R"({"url":"http://x:8420"})"));
  ASSERT_FALSE(result);
  EXPECT_NE(result.error().find("`mode`"), std::string::npos);
  EXPECT_NE(result.error().find("`set_mode`"), std::string::npos);
  EXPECT_EQ(support::read_whole_file(mode_file()).value(), "previous");
}

TEST_F(RealCommands, AppVersionAndFolderPickerWithoutAWindow) {
  EXPECT_EQ(call(dispatcher_, "get_app_version", nullptr).value(), Json("0.1.0"));
  // The fixture sets up nothing for picking a folder, so the command has to answer with an error
  // and not leave the page waiting.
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

TEST_F(RealCommands, NotifyDesktopPassesTheTextOnAndRefusesAMissingTitle) {
  EXPECT_EQ(call(dispatcher_, "notify_desktop", Json{{"title", "2 new notifications"}, {"body", "<b>Done</b>\nFailed"}})
                .value(),
            Json(nullptr));
  // An empty title is present and a string, so it gets the command's own message and not the
  // `invalid args` text of a missing key.
  auto untitled = call(dispatcher_, "notify_desktop", Json{{"title", ""}, {"body", "x"}});
  ASSERT_FALSE(untitled);
  EXPECT_EQ(untitled.error(), "A desktop notification needs a title");
  EXPECT_FALSE(call(dispatcher_, "notify_desktop", Json{{"title", "no body"}}));
  // A single entry shows that neither refused request reached the notifier, and that markup and
  // line breaks are passed on as they came.
  EXPECT_EQ(notices_, (std::vector<std::string>{"2 new notifications|<b>Done</b>\nFailed"}));

  support::WorkerPool pool(1);
  Dispatcher windowless(Context{}, command_table(), pool);
  auto refused = call(windowless, "notify_desktop", Json{{"title", "t"}, {"body", "b"}});
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "Desktop notifications need the desktop window");
}

// An ssh that takes the install script, says it started, and then holds on until the test lets it go.
std::filesystem::path write_slow_ssh(const std::filesystem::path& folder) {
  const auto program = folder / "slow-ssh";
  // Reading stdin to its end lets the sender finish before the marker appears. `$$` stands outside
  // the quotes, so the shell puts in its process id and each running ssh leaves a marker file of
  // its own to be counted.
  const std::string script = "#!/bin/sh\ncat >/dev/null\ntouch '" + folder.string() + "/started.'$$\n" +
                             "while [ ! -e '" + folder.string() + "/release' ]; do sleep 0.05; done\n" +
                             "echo 'remote install stopped' >&2\nexit 1\n";
  EXPECT_TRUE(support::write_file_atomically(program, script));
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  return program;
}

std::size_t started_installs(const std::filesystem::path& folder) {
  return std::ranges::count_if(std::filesystem::directory_iterator(folder), [](const auto& entry) {
    return entry.path().filename().string().starts_with("started.");
  });
}

TEST(LongCommands, FourInstallsInFlightDoNotHoldUpAHealthCheck) {
  vyre::testing::put_real_python3_first_on_path();
  vyre::testing::TempDir home;
  vyre::testing::ListeningProcess service({"python3",
                                           (vyre::testing::source_dir() / "tests/fixtures/http_answer.py").string(),
                                           "--body", R"({"status":"ok"})"});
  // check_service_health gets no arguments and finds the service through the saved mode, so this
  // file must be written before the request.
  ASSERT_TRUE(runtime::write_mode(runtime::config_dir(home.path()),
                                  runtime::mode_for_request("remote", service.base_url(), std::nullopt)));
  Context context;
  context.home_dir = [&home] { return std::optional(home.path()); };
  context.ssh_program = write_slow_ssh(home.path()).string();
  // Fewer workers than installs, on purpose: if installs held pool threads, two would fill the
  // pool, the other two would not start, and the count below would stay at 2.
  support::WorkerPool pool(2);
  Dispatcher dispatcher(context, command_table(), pool);

  std::vector<std::future<ReplyText>> installs;
  for (int i = 0; i < 4; ++i) {
    installs.push_back(
        send_command(dispatcher, "install_service_remote", Json{{"sshHost", "box"}, {"appRoot", "~/.quenlorvyre"}}));
  }
  // Gives up after 600 waits of 50 ms, about 30 seconds, so installs that do not start fail the
  // count below and do not hang the test.
  for (int tries = 0; started_installs(home.path()) < 4 && tries < 600; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_EQ(started_installs(home.path()), 4u);

  auto health = send_command(dispatcher, "check_service_health", nullptr);
  ASSERT_EQ(health.wait_for(std::chrono::seconds(30)), std::future_status::ready)
      << "the health check waited behind the installs";
  EXPECT_EQ(health.get().value(), R"({"status":"ok"})");
  // A wait of zero only asks for the present state. All four must still be running, or the health
  // check might just have been answered after them.
  for (auto& install : installs) EXPECT_EQ(install.wait_for(std::chrono::seconds(0)), std::future_status::timeout);

  // Lets all four scripts out of their loop; without this file the waits below would not end. Each
  // script exits with 1, so every reply is an error that carries its stderr text.
  ASSERT_TRUE(support::write_file_atomically(home.path() / "release", ""));
  for (auto& install : installs) {
    auto log = install.get();
    ASSERT_FALSE(log);
    EXPECT_NE(log.error().find("remote install stopped"), std::string::npos) << log.error();
  }
}

// A table of probe commands shows how each kind is run.
std::latch* g_both_started = nullptr;
Result<Json> wait_for_partner(const Arguments& args, const Context&) {
  g_both_started->arrive_and_wait();  // deadlocks unless two async calls run at the same time
  return Json(args.string("tag"));
}
// A thread id has no JSON form, so its hash is sent and compared with the hash of the test's own
// thread.
Result<Json> which_thread(const Arguments&, const Context&) {
  return Json(std::hash<std::thread::id>{}(std::this_thread::get_id()));
}
Result<Json> fails(const Arguments&, const Context&) { return failure("disk on fire"); }
// An empty array has no element 3, so at() throws.
Result<Json> throws(const Arguments&, const Context&) { return Json::array().at(3); }
void throws_after_answering(const Arguments&, const Context&, Reply reply) {
  reply(Json("first answer"));
  throw std::runtime_error("late");
}
// Throws an int because it does not derive from std::exception: a dispatcher that caught only that
// type would let it escape.
void throws_before_answering(const Arguments&, const Context&, Reply) { throw 42; }

// Bytes from the outside world that are not UTF-8: a Latin-1 name, a cut sequence, a lone continuation byte.
Result<Json> hostile_answer(const Arguments&, const Context&) {
  // `\377` is written in octal because a hex escape would take the `e` after it as one more digit.
  // A key holds a bad byte as well as the values.
  return Json{{"name", "caf\xE9"}, {"k\377ey", Json::array({"ok", "cut \xE2\x82"})}, {"lone", "\x80"}};
}
Result<Json> hostile_failure(const Arguments&, const Context&) { return failure("No such file: /home/\xE9t\xE9"); }

constexpr std::array kTagArg{ArgSpec{"tag", ArgType::String}};
// Sync and Async commands return their result from the fourth field. Interactive ones leave that
// null and fill the fifth, whose function receives the Reply to call itself.
const std::array kProbeTable{
    Command{"pair", Runs::Async, kTagArg, wait_for_partner},
    Command{"where_sync", Runs::Sync, {}, which_thread},
    Command{"where_async", Runs::Async, {}, which_thread},
    Command{"fails", Runs::Sync, {}, fails},
    Command{"throws_sync", Runs::Sync, {}, throws},
    Command{"throws_async", Runs::Async, {}, throws},
    Command{"throws_after_answering", Runs::Interactive, {}, nullptr, throws_after_answering},
    Command{"throws_before_answering", Runs::Interactive, {}, nullptr, throws_before_answering},
    Command{"hostile_answer", Runs::Async, {}, hostile_answer},
    Command{"hostile_failure", Runs::Sync, {}, hostile_failure},
};

class ProbeCommands : public ::testing::Test {
 protected:
  // Two workers are the fewest that `pair` can run on, as each call blocks its worker until the
  // other has arrived.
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
  // Set before the first request, since a worker may read the pointer at once. The latch is local
  // to this test, so both replies are awaited before it goes out of scope.
  g_both_started = &both_started;
  auto first = send_command(dispatcher_, "pair", Json{{"tag", "one"}});
  auto second = send_command(dispatcher_, "pair", Json{{"tag", "two"}});
  // The tags differ so that swapped replies would show. The inner quotes belong to the reply,
  // which is JSON text.
  EXPECT_EQ(first.get().value(), R"("one")");
  EXPECT_EQ(second.get().value(), R"("two")");
}

TEST_F(ProbeCommands, FailureTextReachesTheCallerUnchanged) {
  auto result = call(dispatcher_, "fails", nullptr);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "disk on fire");
}

TEST_F(ProbeCommands, ACommandThatThrowsAnswersWithAnErrorTextAndTheProgramGoesOn) {
  for (const char* name : {"throws_sync", "throws_async", "throws_before_answering"}) {
    auto result = call(dispatcher_, name, nullptr);
    ASSERT_FALSE(result) << name;
    // Only the start is compared, because the commands throw different things: a library exception
    // in two of them, a plain int in the third.
    EXPECT_TRUE(result.error().starts_with("`" + std::string(name) + "` stopped on an internal error"))
        << result.error();
  }
  EXPECT_EQ(call(dispatcher_, "throws_after_answering", nullptr).value(), Json("first answer"))
      << "a request is answered once: the exception after the answer is not a second reply";
  EXPECT_TRUE(call(dispatcher_, "where_async", nullptr)) << "the pool still serves";
}

TEST_F(ProbeCommands, TextThatIsNotUtf8LeavesAsReplacementCharacters) {
  // send_command returns the reply text unparsed, so this compares exactly what leaves the
  // dispatcher. The cut sequence `E2 82` is two bytes but becomes one replacement character.
  EXPECT_EQ(send_command(dispatcher_, "hostile_answer", nullptr).get().value(),
            "{\"name\":\"caf\uFFFD\",\"k\uFFFDey\":[\"ok\",\"cut \uFFFD\"],\"lone\":\"\uFFFD\"}");
  // Error texts take another way out than answers, so they need their own check: each lone `E9` in
  // the path becomes one replacement character.
  auto failed = send_command(dispatcher_, "hostile_failure", nullptr).get();
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error(), "No such file: /home/\uFFFDt\uFFFD");
}

}  // namespace
}  // namespace vyre::commands
