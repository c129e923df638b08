#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "runtime/api_process.hpp"
#include "standin_process.hpp"
#include "temp_home.hpp"

namespace vyre::runtime {
namespace {

TEST(ApiSourceRoot, ThreeFoldersUpOrTheWorkingDirectory) {
  EXPECT_EQ(api_python_path(api_source_root("/x/y/z/bin/program")), "/x/y/api/src:/x/y/core");
  // With fewer than three folders above the program, or no known program, the paths become
  // relative to the working directory.
  EXPECT_EQ(api_python_path(api_source_root("/bin/program")), "./api/src:./core");
  EXPECT_EQ(api_python_path(api_source_root(std::nullopt)), "./api/src:./core");
}

// start_api against a python3 stand-in that records how it was started and then keeps running.
class ApiChild : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("PYTHON3_RECORD", record_.c_str(), 1);
    ::setenv("VYRE_TEST_INHERITED", "kept", 1);
    // A build tree: the program three folders below a root that holds the API sources.
    std::filesystem::create_directories(root_ / "api" / "src");
    // Three folders up from the program (bin, z, y) is root_, where api/src was just created.
    launch_.executable = root_ / "z" / "bin" / "program";
    launch_.environment["PATH"] =
        (vyre::testing::source_dir() / "tests/fixtures/python3-recorder").string() + ":/usr/bin:/bin";
    // A value that the launch must replace with the source path, not keep or extend.
    launch_.environment["PYTHONPATH"] = "/inherited/value";
  }
  // Runs before the members are destroyed, so the child is stopped while the temporary directory
  // still exists.
  void TearDown() override { ASSERT_TRUE(process_.stop()); }

  // The recorder's lines once the child with this pid has written them.
  std::string record_of(int pid) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      std::ifstream in(record_);
      std::stringstream text;
      text << in.rdbuf();
      // The file may not exist yet or may still hold an earlier child's record, so only a first
      // line with this pid ends the wait.
      if (text.str().starts_with("pid=" + std::to_string(pid) + "\n")) return text.str();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Returned as text so that a failed comparison shows which child left no record.
    return "no record for pid " + std::to_string(pid);
  }

  // Declared first because record_ and root_ are built from its path.
  vyre::testing::TempDir dir_;
  std::filesystem::path record_ = dir_.path() / "record";
  std::filesystem::path root_ = dir_.path() / "x" / "y";
  ApiLaunchSettings launch_;
  ApiProcess process_;
};

TEST_F(ApiChild, LaunchesTheServiceWithItsSourcePathAndKeepsOneChild) {
  auto first = process_.start(launch_);
  ASSERT_TRUE(first) << first.error();
  EXPECT_EQ(record_of(*first), "pid=" + std::to_string(*first) +
                                   "\narg=-m\narg=uvicorn\narg=vyre_api.main:app\narg=--port\narg=8420\narg=--host\n"
                                   "arg=127.0.0.1\nPYTHONPATH=" +
                                   root_.string() + "/api/src:" + root_.string() + "/core\nINHERITED=kept\n");
  // A second start while the child runs must hand back the same pid, not launch another.
  EXPECT_EQ(process_.start(launch_).value(), *first);
  EXPECT_TRUE(vyre::testing::process_alive(*first));
}

TEST_F(ApiChild, AnInstalledProgramWithoutSourcesBesideItSaysSoAndStartsNothing) {
  // Three folders above usr/bin/vyre is the temporary directory itself, which has no api/src yet.
  launch_.executable = dir_.path() / "usr" / "bin" / "vyre";
  std::filesystem::create_directories(dir_.path() / "usr" / "bin");
  auto started = process_.start(launch_);
  ASSERT_FALSE(started) << "started pid " << *started;
  EXPECT_NE(started.error().find("not next to this installation"), std::string::npos) << started.error();
  EXPECT_NE(started.error().find("setup wizard"), std::string::npos) << started.error();
  EXPECT_NE(started.error().find((dir_.path() / "api" / "src").string()), std::string::npos) << started.error();
  // Gives a child started by mistake time to write its record; checking at once could miss it.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(std::filesystem::exists(record_)) << "python3 was run";

  // Once the sources are there, the same program starts the service.
  std::filesystem::create_directories(dir_.path() / "api" / "src");
  auto retried = process_.start(launch_);
  ASSERT_TRUE(retried) << retried.error();
  // The closing colon shows that another entry follows the source folder.
  EXPECT_NE(record_of(*retried).find("PYTHONPATH=" + (dir_.path() / "api" / "src").string() + ":"), std::string::npos);
}

TEST_F(ApiChild, AChildKilledFromOutsideIsReplacedAndStopIsIdempotent) {
  EXPECT_TRUE(process_.stop()) << "nothing held yet";
  int first = process_.start(launch_).value();
  ::kill(first, SIGKILL);
  // The kill call can return before the child is gone, and a start made too early could still find
  // it running.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (vyre::testing::process_alive(first) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  int second = process_.start(launch_).value();
  EXPECT_NE(second, first);
  // The text for a missing record begins with "no r", so this also proves that the second child
  // wrote its own.
  EXPECT_EQ(record_of(second).substr(0, 4), "pid=");

  ASSERT_TRUE(process_.stop());
  EXPECT_FALSE(vyre::testing::process_alive(second));
  EXPECT_TRUE(process_.stop());
}

TEST_F(ApiChild, MissingPython3IsTheSystemsNotFoundText) {
  // The sources are in place and only the lookup fails, since this directory holds no python3.
  launch_.environment["PATH"] = dir_.path().string();
  auto result = process_.start(launch_);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "No such file or directory");
}

}  // namespace
}  // namespace vyre::runtime
