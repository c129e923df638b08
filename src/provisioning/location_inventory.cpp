/*
 * Stores the known service locations in an SQLite table and converts them to and from JSON. Every
 * store operation goes through open_inventory, which prepares the folder, file and table, and then
 * runs one statement on that connection. A single table of text fields drives both the decoding of
 * SQL rows and the reading of JSON, with the one boolean handled apart. SQL columns are matched by
 * position, so the column lists, the bound values and the field table must keep the same order.
 */
#include "provisioning/location_inventory.hpp"

#include <system_error>

#include "provisioning/sqlite_database.hpp"
#include "runtime/config_dir.hpp"
#include "runtime/identity.hpp"

namespace vyre::provisioning {
namespace {

namespace fs = std::filesystem;

constexpr int kBusyTimeoutMs = 5000;

// Runs at every open and does nothing when the table exists. A column added here therefore does
// not reach databases that already have the table.
constexpr std::string_view kCreateTable =
    "CREATE TABLE IF NOT EXISTS locations (\n"
    "id TEXT PRIMARY KEY,\n"
    "name TEXT,\n"
    "url TEXT,\n"
    "ssh_host TEXT,\n"
    "is_local INTEGER,\n"
    "api_version TEXT,\n"
    "health TEXT,\n"
    "identity TEXT,\n"
    "last_seen TEXT,\n"
    "last_updated TEXT,\n"
    "update_status TEXT\n"
    ");";

// decode_row reads by position, so this column order is part of its contract. Descending is_local
// puts 1 before 0; rows equal in both is_local and name come in no fixed order.
constexpr std::string_view kSelectAll =
    "SELECT id,name,url,ssh_host,is_local,api_version,health,identity,last_seen,last_updated,update_status\n"
    "FROM locations ORDER BY is_local DESC, name ASC";

// ?10 and ?11 are used only by the insert. If id "a" is stored with update_status "done" and comes
// again with an empty one, the conflict branch leaves "done" in place.
constexpr std::string_view kUpsert =
    "INSERT INTO locations\n"
    "(id,name,url,ssh_host,is_local,api_version,health,identity,last_seen,last_updated,update_status)\n"
    "VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11)\n"
    "ON CONFLICT(id) DO UPDATE SET\n"
    "name=?2, url=?3, ssh_host=?4, is_local=?5,\n"
    "api_version=?6, health=?7, identity=?8, last_seen=?9";

constexpr std::string_view kDelete = "DELETE FROM locations WHERE id=?1";
// The id is ?1 here and in the statement below although it stands last in the text, so callers
// bind it first.
constexpr std::string_view kSetStatus = "UPDATE locations SET update_status=?2 WHERE id=?1";
constexpr std::string_view kSetStatusAndTime = "UPDATE locations SET update_status=?2, last_updated=?3 WHERE id=?1";

// The text members of LocationRow in column order, is_local left out.
struct TextField {
  std::string_view key;
  std::string LocationRow::*member;
};
// The order is that of the SELECT. The integer is_local belongs between ssh_host and api_version,
// and decode_row finds that place by the api_version key.
constexpr TextField kTextFields[] = {
    {"id", &LocationRow::id},
    {"name", &LocationRow::name},
    {"url", &LocationRow::url},
    {"ssh_host", &LocationRow::ssh_host},
    {"api_version", &LocationRow::api_version},
    {"health", &LocationRow::health},
    {"identity", &LocationRow::identity},
    {"last_seen", &LocationRow::last_seen},
    {"last_updated", &LocationRow::last_updated},
    {"update_status", &LocationRow::update_status},
};

Result<SqliteDatabase> open_inventory(const fs::path& directory) {
  std::error_code error;
  fs::create_directories(directory, error);
  if (error) return failure(error.message());
  fs::permissions(directory, fs::perms::owner_all, error);

  const fs::path file = directory / "inventory.db";
  auto database = SqliteDatabase::open(file, kBusyTimeoutMs);
  if (!database) return database;
  // Set after opening, because on a first run there is no file before that.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, error);

  if (auto created = database->execute(kCreateTable); !created) return failure(created.error());
  return database;
}

Result<LocationRow> decode_row(const SqlRow& row) {
  LocationRow location;
  int column = 0;
  for (const auto& field : kTextFields) {
    // Columns 0 to 3 are id, name, url and ssh_host. On reaching api_version, column 4 is read as
    // is_local first, and api_version then takes column 5.
    if (field.key == "api_version") {
      auto is_local = row.int32(column++);
      if (!is_local) return failure(is_local.error());
      location.is_local = *is_local != 0;
    }
    auto text = row.text(column++);
    if (!text) return failure(text.error());
    location.*field.member = std::move(*text);
  }
  return location;
}

}  // namespace

// Writes the same keys that location_row_from_json demands, so a row survives the round trip. A
// new field has to be added here as well as in the field table and the SQL.
Json to_json(const LocationRow& row) {
  return Json{{"id", row.id},
              {"name", row.name},
              {"url", row.url},
              {"ssh_host", row.ssh_host},
              {"is_local", row.is_local},
              {"api_version", row.api_version},
              {"health", row.health},
              {"identity", row.identity},
              {"last_seen", row.last_seen},
              {"last_updated", row.last_updated},
              {"update_status", row.update_status}};
}

// Text fields are checked in table order and is_local last, so an object lacking both url and
// is_local is reported for url. Keys it does not know are ignored.
Result<LocationRow> location_row_from_json(const Json& object) {
  if (!object.is_object()) return failure("expected an object");
  LocationRow row;
  for (const auto& field : kTextFields) {
    auto value = object.find(field.key);
    if (value == object.end()) return failure("missing field `" + std::string(field.key) + "`");
    if (!value->is_string()) return failure("field `" + std::string(field.key) + "`: expected a string");
    row.*field.member = value->get<std::string>();
  }
  auto is_local = object.find("is_local");
  if (is_local == object.end()) return failure("missing field `is_local`");
  if (!is_local->is_boolean()) return failure("field `is_local`: expected a boolean");
  row.is_local = is_local->get<bool>();
  return row;
}

fs::path inventory_directory(const std::optional<fs::path>& home, const fs::path& config_dir) {
  auto identity = runtime::load_identity(config_dir);
  // A failure to load the identity is not reported; it only selects the fallback folder name.
  return runtime::user_config_root(home) / (identity ? identity->slug : runtime::kConfigFolderName);
}

Result<std::vector<LocationRow>> LocationInventory::list() const {
  auto database = open_inventory(directory_);
  if (!database) return failure(database.error());
  std::vector<LocationRow> rows;
  auto listed = database->query(kSelectAll, [&rows](const SqlRow& row) -> Status {
    auto decoded = decode_row(row);
    if (!decoded) return failure(decoded.error());
    rows.push_back(std::move(*decoded));
    return {};
  });
  if (!listed) return failure(listed.error());
  return rows;
}

Status LocationInventory::upsert(const LocationRow& row) const {
  auto database = open_inventory(directory_);
  if (!database) return failure(database.error());
  // Values are bound in the order ?1 to ?11, and the boolean is stored as the integer 1 or 0 that
  // decode_row expects.
  return database->execute(
      kUpsert, {row.id, row.name, row.url, row.ssh_host, std::int64_t{row.is_local ? 1 : 0}, row.api_version,
                row.health, row.identity, row.last_seen, row.last_updated, row.update_status});
}

Status LocationInventory::remove(const std::string& id) const {
  auto database = open_inventory(directory_);
  if (!database) return failure(database.error());
  return database->execute(kDelete, {id});
}

Status LocationInventory::set_update_status(const std::string& id, const std::string& status,
                                            const std::optional<std::string>& last_updated) const {
  auto database = open_inventory(directory_);
  if (!database) return failure(database.error());
  // Without a time, the statement that does not mention last_updated is used, so the stored time
  // is not overwritten.
  if (!last_updated) return database->execute(kSetStatus, {id, status});
  return database->execute(kSetStatusAndTime, {id, status, *last_updated});
}

}  // namespace vyre::provisioning
