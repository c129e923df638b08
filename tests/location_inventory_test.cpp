/*
 * Tests a SQLite-backed table of locations in two ways: directly through LocationInventory, and
 * through the command dispatcher with JSON payloads. Both fixtures work in a temporary home, so no
 * test sees rows left by another. The direct fixture builds a new LocationInventory for each call,
 * so what a test reads back has gone through the file on disk and not through state kept in an
 * object. Several tests reach past the store to change the database, its permissions or the files
 * around it, then check what the next store call makes of that.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "command_call.hpp"
#include "provisioning/location_inventory.hpp"
#include "provisioning/sqlite_database.hpp"
#include "runtime/config_dir.hpp"
#include "support/atomic_file.hpp"
#include "temp_home.hpp"

namespace vyre::provisioning {
namespace {

namespace fs = std::filesystem;

// The values are positional, in the field order of LocationRow, so a field added or moved there
// must be matched here. The last two, an empty last_updated and "idle", are what a first upsert
// must store for comparisons with this row to hold.
LocationRow row(std::string id, std::string name, bool is_local = false) {
  return LocationRow{std::move(id),
                     std::move(name),
                     "http://localhost:8420",
                     is_local ? "" : "box",
                     is_local,
                     "0.1.0",
                     "online",
                     "abcd1234",
                     "2026-01-01T00:00:00Z",
                     "",
                     "idle"};
}

std::vector<std::string> names(const std::vector<LocationRow>& rows) {
  std::vector<std::string> listed;
  for (const auto& r : rows) listed.push_back(r.name);
  return listed;
}

// Masks off the file type bits, leaving the permission bits to compare. info starts zeroed because
// the result of stat is not checked.
unsigned mode_of(const fs::path& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 0777;
}

class Inventory : public ::testing::Test {
 protected:
  // Worked out anew on each call, because writing identity.json in the middle of a test changes
  // the answer.
  fs::path directory() const { return inventory_directory(home_.path(), runtime::config_dir(home_.path())); }
  LocationInventory store() const { return LocationInventory(directory()); }
  // Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
  // On failure the error text is recorded and the test goes on with an empty list.
  std::vector<LocationRow> listed() const {
    auto rows = store().list();
    EXPECT_TRUE(rows) << rows.error();
    return rows.value_or(std::vector<LocationRow>{});
  }

  vyre::testing::TempDir home_;
};

TEST_F(Inventory, UpsertKeepsTheLastUpdateOutcomeAndReplacesTheProbeColumns) {
  ASSERT_TRUE(store().upsert(row("web", "Web")));
  ASSERT_TRUE(store().set_update_status("web", "done", "2026-02-03T04:05:06Z"));

  // Differs from the first row in every column but the id and the last two. A column left out of
  // the update would therefore show, and so would "idle" overwriting the stored "done".
  LocationRow probed{"web",     "Web renamed", "http://web:8420",      "web-alias", true,  "0.2.0",
                     "offline", "zzzz9999",    "2026-03-01T00:00:00Z", "",          "idle"};
  ASSERT_TRUE(store().upsert(probed));
  LocationRow expected = probed;
  expected.last_updated = "2026-02-03T04:05:06Z";
  expected.update_status = "done";
  EXPECT_EQ(listed(), std::vector<LocationRow>{expected});
}

TEST_F(Inventory, UpdateStatusWithoutATimeKeepsItAndAnEmptyTimeClearsIt) {
  ASSERT_TRUE(store().upsert(row("web", "Web")));
  ASSERT_TRUE(store().set_update_status("web", "done", "T1"));
  // nullopt means "leave the time alone", so T1 survives while the status changes. The empty
  // string below is a real value and replaces T1.
  ASSERT_TRUE(store().set_update_status("web", "updating", std::nullopt));
  EXPECT_EQ(listed()[0].last_updated, "T1");
  EXPECT_EQ(listed()[0].update_status, "updating");
  ASSERT_TRUE(store().set_update_status("web", "failed", ""));
  EXPECT_EQ(listed()[0].last_updated, "");
}

TEST_F(Inventory, ListsLocalRowsFirstThenNamesInByteOrder) {
  // Listing before anything was stored is a success with no rows, not an error.
  EXPECT_TRUE(listed().empty());
  for (const auto& r : {row("1", "b"), row("2", "A"), row("3", "a"), row("4", "z", true)})
    ASSERT_TRUE(store().upsert(r));
  // "z" leads because it is local. The rest follow by byte value, A (65), a (97), b (98), which
  // differs from the insertion order b, A, a.
  EXPECT_EQ(names(listed()), (std::vector<std::string>{"z", "A", "a", "b"}));
}

TEST_F(Inventory, RemovingOrUpdatingAMissingIdSucceedsAndChangesNothing) {
  ASSERT_TRUE(store().upsert(row("web", "Web")));
  EXPECT_TRUE(store().remove("ghost"));
  // An update for an unknown id must not create a row, which the unchanged listing below confirms.
  EXPECT_TRUE(store().set_update_status("ghost", "done", "T"));
  EXPECT_EQ(listed(), std::vector<LocationRow>{row("web", "Web")});
  EXPECT_TRUE(store().remove("web"));
  EXPECT_TRUE(listed().empty());
}

TEST_F(Inventory, EveryOpenRepairsThePermissions) {
  ASSERT_TRUE(store().upsert(row("web", "Web")));
  fs::permissions(directory(), fs::perms(0755));
  fs::permissions(directory() / "inventory.db", fs::perms(0644));
  // Called for its side effect alone: opening the store for a read is enough to tighten the
  // loosened modes again.
  listed();
  EXPECT_EQ(mode_of(directory()), 0700u);
  EXPECT_EQ(mode_of(directory() / "inventory.db"), 0600u);
}

TEST_F(Inventory, LivesUnderTheIdentitySlugOnceThereIsOne) {
  const fs::path config = runtime::config_dir(home_.path());
  EXPECT_EQ(directory(), home_.path() / ".config" / "quenlorvyre");
  ASSERT_TRUE(store().upsert(row("web", "Web")));
  EXPECT_TRUE(fs::exists(home_.path() / ".config" / "quenlorvyre" / "inventory.db"));

  // An identity without all its keys cannot be loaded, so the fallback stays.
  ASSERT_TRUE(support::write_file_atomically(config / "identity.json", R"({"slug": "k3v9x2ab", "version": "0.1.0"})"));
  EXPECT_EQ(directory(), home_.path() / ".config" / "quenlorvyre");

  ASSERT_TRUE(support::write_file_atomically(
      config / "identity.json", R"({"slug": "k3v9x2ab", "installed_at": "1734201000Z", "version": "0.1.0"})"));
  // The second identity has all its keys, so the directory moves to the slug. The row stored
  // earlier does not follow: it stays in the old directory's database, and the new one lists as
  // empty.
  EXPECT_EQ(directory(), home_.path() / ".config" / "k3v9x2ab");
  EXPECT_TRUE(listed().empty());
  // Without a home the path is relative to the working directory.
  EXPECT_EQ(inventory_directory(std::nullopt, "nowhere"), fs::path(".config") / "quenlorvyre");
}

TEST_F(Inventory, AnUndecodableRowFailsTheWholeListing) {
  ASSERT_TRUE(store().upsert(row("a", "first")));
  ASSERT_TRUE(store().upsert(row("b", "second")));
  // SQLite lets a column hold a value of another type, so these updates succeed and the fault
  // appears when the row is read. Indexes in the messages count columns from 0: id is 0, is_local
  // 4 and health 6. The number 4294967296 is 2^32, which does not fit in 32 bits.
  const std::pair<const char*, const char*> tamperings[] = {
      {"UPDATE locations SET health=NULL WHERE id='b'", "Invalid column type Null at index: 6, name: health"},
      {"UPDATE locations SET health=x'41' WHERE id='b'", "Invalid column type Blob at index: 6, name: health"},
      {"UPDATE locations SET is_local='yes' WHERE id='b'", "Invalid column type Text at index: 4, name: is_local"},
      {"UPDATE locations SET is_local=4294967296 WHERE id='b'", "Integer 4294967296 out of range at index 4"},
  };
  for (const auto& [sql, error] : tamperings) {
    // Writes good probe columns over the previous tampering, so each case has exactly one bad
    // value.
    ASSERT_TRUE(store().upsert(row("b", "second")));
    auto database = SqliteDatabase::open(directory() / "inventory.db", 1000);
    ASSERT_TRUE(database);
    ASSERT_TRUE(database->execute(sql));
    // Row "a" is still readable, yet the result is an error and not a shorter list.
    auto rows = store().list();
    ASSERT_FALSE(rows) << sql;
    EXPECT_EQ(rows.error(), error);
  }
  ASSERT_TRUE(store().upsert(row("b", "second")));
  auto database = SqliteDatabase::open(directory() / "inventory.db", 1000);
  // Sorting uses the stored number, highest first, and not the bool it reads as. The 0 of row "a"
  // therefore comes before the -5 of row "b", although "b" counts as local.
  ASSERT_TRUE(database->execute("UPDATE locations SET is_local=-5 WHERE id='b'"));
  const auto rows = listed();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows.back().id, "b") << "sorted below the 0 of a non-local row";
  EXPECT_TRUE(rows.back().is_local) << "any non-zero value reads as true";
}

TEST_F(Inventory, StorageProblemsAreErrorTexts) {
  // A regular file used as a parent directory makes creating the inventory directory fail with the
  // system's own text.
  std::ofstream(home_.path() / "plain-file");
  auto blocked = LocationInventory(home_.path() / "plain-file" / "inventory").list();
  ASSERT_FALSE(blocked);
  EXPECT_EQ(blocked.error(), "Not a directory");

  // Here the directory is fine but a directory sits where the database file belongs, so the
  // message comes from SQLite.
  fs::create_directories(home_.path() / "dir" / "inventory.db");
  auto not_a_database = LocationInventory(home_.path() / "dir").upsert(row("a", "a"));
  ASSERT_FALSE(not_a_database);
  EXPECT_EQ(not_a_database.error(), "unable to open database file");
}

// Two programs (or two windows) writing at once: SQLite's locking with the busy timeout must absorb the
// contention, so every row arrives and no caller sees "database is locked".
TEST_F(Inventory, TwoProcessesWritingAtOnceLoseNothing) {
  constexpr int kRowsEach = 1000;
  // No byte is written to this pipe. Each child blocks in read until the last write end is closed,
  // so both start together once the parent closes its copy. A child has to close its own inherited
  // write end first, or its read would never return.
  std::array<int, 2> start_gate{};
  ASSERT_EQ(::pipe(start_gate.data()), 0);
  std::vector<pid_t> writers;
  for (int writer = 0; writer < 2; ++writer) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child leaves through _exit, so it neither returns into the test runner nor runs the
    // destructor of home_, which the parent and the other child still use.
    if (pid == 0) {
      ::close(start_gate[1]);
      char ignored = 0;
      (void)!::read(start_gate[0], &ignored, 1);  // returns at end-of-file, when the parent opens the gate
      for (int i = 0; i < kRowsEach; ++i) {
        // Ids such as "w0-17" and "w1-17" cannot collide, so a lost write shows up as a missing
        // row in the final count.
        const std::string id = "w" + std::to_string(writer) + "-" + std::to_string(i);
        if (auto done = store().upsert(row(id, id)); !done) {
          // The child shares no memory with the parent after fork, so its error text travels
          // through a file.
          std::ofstream(home_.path() / ("error-" + std::to_string(writer))) << done.error();
          ::_exit(1);
        }
      }
      ::_exit(0);
    }
    writers.push_back(pid);
  }
  ::close(start_gate[0]);
  ::close(start_gate[1]);
  // Both children must have ended before the rows are counted.
  for (int writer = 0; writer < 2; ++writer) {
    int status = 0;
    ASSERT_EQ(::waitpid(writers[writer], &status, 0), writers[writer]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << support::read_whole_file(home_.path() / ("error-" + std::to_string(writer))).value_or("");
  }
  EXPECT_EQ(listed().size(), 2u * kRowsEach);
}

// The four commands as the page calls them.
class InventoryCommands : public ::testing::Test {
 protected:
  Result<Json> call(std::string_view name, const Json& payload) {
    return vyre::testing::call_command(dispatcher_, name, payload);
  }
  // The round trip test compares dumped text, so the order of these keys matters as well as their
  // values.
  static Json loc() {
    return Json{{"id", "local"},      {"name", "This Mac"},     {"url", "http://localhost:8420"},
                {"ssh_host", ""},     {"is_local", true},       {"api_version", "0.1.0"},
                {"health", "online"}, {"identity", "ab12"},     {"last_seen", "2026-01-01T00:00:00Z"},
                {"last_updated", ""}, {"update_status", "idle"}};
  }

  // dispatcher_ is built from pool_ and its callback reads home_, so both must stay declared
  // before it: members are built in this order and destroyed in reverse.
  vyre::testing::TempDir home_;
  support::WorkerPool pool_{1};
  commands::Dispatcher dispatcher_{commands::Context{.home_dir = [this] { return std::optional(home_.path()); }},
                                   commands::command_table(), pool_};
};

TEST_F(InventoryCommands, RoundTripKeepsTheKeysAndTheirOrder) {
  // An unknown key is accepted but not stored, so the listing must equal loc() without it.
  Json with_extra = loc();
  with_extra["ignored"] = 1;
  ASSERT_EQ(call("inventory_upsert_location", {{"loc", with_extra}}), Json(nullptr));
  auto listed = call("inventory_list_locations", nullptr);
  ASSERT_TRUE(listed) << listed.error();
  EXPECT_EQ(listed->dump(), Json::array({loc()}).dump());

  EXPECT_EQ(call("inventory_set_update_status", {{"id", "local"}, {"status", "updating"}}), Json(nullptr));
  // A missing lastUpdated and an explicit null are both accepted, and last_updated still reads as
  // empty afterwards.
  EXPECT_EQ(call("inventory_set_update_status", {{"id", "local"}, {"status", "done"}, {"lastUpdated", nullptr}}),
            Json(nullptr));
  EXPECT_EQ(call("inventory_list_locations", nullptr).value()[0]["last_updated"], "");
  EXPECT_EQ(call("inventory_remove_location", {{"id", "ghost"}}), Json(nullptr));
}

TEST_F(InventoryCommands, ARowOfTheWrongShapeIsRefusedNamingTheKey) {
  struct Bad {
    const char* key;
    Json value;  // null here means: leave the key out
    bool remove;
  };
  // Covers a wrong type (1 is not taken as true), an explicit null and an absent key. The remove
  // flag tells the last two apart: when it is false, value is sent even if it is null.
  const Bad cases[] = {{"is_local", 1, false}, {"api_version", nullptr, false}, {"update_status", nullptr, true}};
  for (const auto& bad : cases) {
    Json row = loc();
    if (bad.remove) row.erase(bad.key);
    else row[bad.key] = bad.value;
    auto refused = call("inventory_upsert_location", {{"loc", row}});
    ASSERT_FALSE(refused) << bad.key;
    EXPECT_NE(refused.error().find(std::string("`") + bad.key + "`"), std::string::npos) << refused.error();
    EXPECT_NE(refused.error().find("inventory_upsert_location"), std::string::npos);
  }
  EXPECT_FALSE(fs::exists(home_.path() / ".config")) << "refused before the database is touched";
  // Unlike lastUpdated, status is required.
  auto no_status = call("inventory_set_update_status", {{"id", "local"}});
  ASSERT_FALSE(no_status);
  EXPECT_NE(no_status.error().find("`status`"), std::string::npos);
}

}  // namespace
}  // namespace vyre::provisioning
