/*
 * Forks writer processes that rewrite the application's state files in a temporary home, and
 * judges from the parent what is left on disk. Two tests kill the writer with SIGKILL after a
 * random pause, so it gets no chance to tidy up; the third lets it run to its end while the parent
 * writes the same file. A killed writer is waited for before the files are read, so nothing
 * changes under the checks. The seeds are fixed, but where a kill lands still depends on
 * scheduling.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "provisioning/location_inventory.hpp"
#include "provisioning/sqlite_database.hpp"
#include "runtime/config_dir.hpp"
#include "runtime/identity.hpp"
#include "runtime/mode_store.hpp"
#include "support/atomic_file.hpp"
#include "temp_home.hpp"

namespace vyre {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Writers alternate between these two values, so after a kill the mode file must parse to exactly
// one of them.
const runtime::AppMode kLocal = runtime::mode_for_request("local", std::nullopt, std::nullopt);
const runtime::AppMode kRemote = runtime::mode_for_request("remote", "http://10.0.0.5:8420", "box");

// Ids repeat every 7 generations, so rows are soon rewritten and not just added: generation 9
// writes `server-2` again, now named `Server 9` and offline.
provisioning::LocationRow inventory_row(int generation) {
  provisioning::LocationRow row;
  row.id = "server-" + std::to_string(generation % 7);
  row.name = "Server " + std::to_string(generation);
  row.url = "http://10.0.0." + std::to_string(generation % 250) + ":8420";
  row.health = generation % 2 == 0 ? "online" : "offline";
  row.update_status = "idle";
  return row;
}

// Writes the mode file, the identity file and inventory rows over and over until it is killed.
[[noreturn]] void write_forever(const fs::path& home) {
  const fs::path config = runtime::config_dir(home);
  const provisioning::LocationInventory inventory(provisioning::inventory_directory(home, config));
  // Results are dropped because the writer judges nothing; the parent looks only at the files.
  // Each new writer starts again at generation 0.
  for (int generation = 0;; ++generation) {
    (void)runtime::write_mode(config, generation % 2 == 0 ? kRemote : kLocal);
    (void)runtime::generate_identity(config, "0.1." + std::to_string(generation));
    (void)inventory.upsert(inventory_row(generation));
  }
}

// Folds every outcome into one text: `ok` for an intact database, otherwise the problems SQLite
// lists or the error that stopped the check. The caller needs just one comparison, and a failure
// prints its cause.
std::string integrity_of(const fs::path& database_file) {
  auto database = provisioning::SqliteDatabase::open(database_file, 5000);
  if (!database) return database.error();
  std::string answer;
  auto checked = database->query("PRAGMA integrity_check", [&](const provisioning::SqlRow& row) -> Status {
    auto text = row.text(0);
    if (!text) return failure(text.error());
    answer += *text;
    return {};
  });
  return checked ? answer : checked.error();
}

// A writer killed with SIGKILL at any moment, a thousand times: each file afterwards holds either what was there
// before or what was being written, and the inventory's database is intact with every row readable.
TEST(CrashSafety, FilesAndInventorySurviveAKillAtAnyMoment) {
  constexpr int kKills = 1000;
  testing::TempDir home;
  const fs::path config = runtime::config_dir(home.path());
  const fs::path inventory_dir = provisioning::inventory_directory(home.path(), config);
  std::mt19937 random(20261216);
  // A pause can be 0, so a writer may die before it has written anything; that is why each file
  // below is checked only if it exists.
  std::uniform_int_distribution<int> pause_us(0, 12000);
  std::optional<std::string> slug;

  for (int kill = 0; kill < kKills; ++kill) {
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    // write_forever does not return, which keeps the child from running on into the parent's loop
    // and forking writers of its own.
    if (writer == 0) write_forever(home.path());
    std::this_thread::sleep_for(std::chrono::microseconds(pause_us(random)));
    // The loop variable `kill` hides the function of that name, so the `::` is required.
    ASSERT_EQ(::kill(writer, SIGKILL), 0);
    int status = 0;
    // Reaping the writer makes sure it has ended before its files are read, and WIFSIGNALED then
    // shows that a signal ended it, not an exit of its own.
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFSIGNALED(status));

    if (auto text = support::read_whole_file(config / "mode.json")) {
      auto mode = runtime::parse_mode_file(*text);
      ASSERT_TRUE(mode == kLocal || mode == kRemote) << "kill " << kill << ": mode.json holds\n" << *text;
    }
    if (fs::exists(config / "identity.json")) {
      auto identity = runtime::load_identity(config);
      ASSERT_TRUE(identity) << "kill " << kill << ": " << identity.error();
      // The first identity that can be read sets the slug for all later rounds. Each writer
      // rewrites the file with new versions, yet the slug has to stay the same.
      if (!slug) slug = identity->slug;
      ASSERT_EQ(identity->slug, *slug) << "kill " << kill << ": a rewrite lost the installation's slug";
    }
    if (fs::exists(inventory_dir / "inventory.db")) {
      ASSERT_EQ(integrity_of(inventory_dir / "inventory.db"), "ok") << "kill " << kill;
      // A new inventory object in each round makes the rows come from what the dead writer left on
      // disk.
      auto rows = provisioning::LocationInventory(inventory_dir).list();
      ASSERT_TRUE(rows) << "kill " << kill << ": " << rows.error();
    }
  }
  EXPECT_TRUE(slug) << "the writer never got as far as the identity file";
}

// Sorted because a directory is listed in no fixed order and callers compare whole lists. The
// iterator throws if the folder is missing, so check that first.
std::vector<std::string> names_in(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Each kill may leave the temporary file that the writer was filling; the next completed write of each file
// removes what killed writers left, so hundreds of kills do not pile up files beside mode.json.
TEST(CrashSafety, TheNextWriteClearsTemporariesOfKilledWriters) {
  testing::TempDir home;
  const fs::path config = runtime::config_dir(home.path());
  std::mt19937 random(20261218);
  std::uniform_int_distribution<int> pause_us(0, 4000);
  int kills_that_left_a_temporary = 0;
  for (int kill = 0; kill < 300; ++kill) {
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      for (int generation = 0;; ++generation) {
        (void)runtime::write_mode(config, generation % 2 == 0 ? kRemote : kLocal);
        (void)runtime::generate_identity(config, "0.1." + std::to_string(generation));
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(pause_us(random)));
    ASSERT_EQ(::kill(writer, SIGKILL), 0);
    ASSERT_EQ(::waitpid(writer, nullptr, 0), writer);
    // An early kill can come before the config folder exists. Any name besides the two finished
    // files counts as a temporary.
    if (fs::exists(config) && std::ranges::any_of(names_in(config), [](const std::string& name) {
          return name != "mode.json" && name != "identity.json";
        })) {
      ++kills_that_left_a_temporary;
    }
  }
  ASSERT_GT(kills_that_left_a_temporary, 0) << "no kill landed mid-write, so the test shows nothing";

  ASSERT_TRUE(runtime::write_mode(config, kLocal));
  ASSERT_TRUE(runtime::generate_identity(config, "0.2.0"));
  EXPECT_EQ(names_in(config), (std::vector<std::string>{"identity.json", "mode.json"}));
}

// A writer that is still running keeps its temporary file while others complete writes of the same file and clear
// leftovers around it: each of its writes still lands.
TEST(CrashSafety, ClearingLeftoversNeverTakesALiveWritersTemporary) {
  testing::TempDir home;
  const fs::path config = runtime::config_dir(home.path());
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    for (int generation = 0; generation < 800; ++generation) {
      // `_exit` ends the child without running the exit handlers it inherited from the test
      // program. Status 1 carries a failed write to the parent, which cannot see the child's
      // results otherwise.
      if (!runtime::write_mode(config, generation % 2 == 0 ? kRemote : kLocal)) ::_exit(1);
    }
    ::_exit(0);
  }
  // With WNOHANG waitpid returns 0 while the writer is still running, so the parent completes one
  // competing write per pass until the child ends.
  int status = 0;
  while (::waitpid(writer, &status, WNOHANG) == 0) ASSERT_TRUE(runtime::write_mode(config, kLocal));
  // The exit status has a meaning only after a normal exit, so this comes first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "a write of the running writer failed: its temporary file was taken";
}

}  // namespace
}  // namespace vyre
