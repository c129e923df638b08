/*
 * Wraps a SQLite connection so that statements, rows and errors reach callers as owner types and
 * results. Both execute and query compile their SQL through prepare, hand the raw statement to a
 * StatementOwner at once, then step it until SQLite reports the end or an error. Rows are read
 * through SqlRow, which points at the running statement. Lock conflicts in the meantime go to
 * BusyWait, registered on the connection by open.
 */
#include "provisioning/sqlite_database.hpp"

#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <thread>
#include <utility>

#include "support/unique_handle.hpp"

namespace vyre::provisioning {
namespace {

using StatementOwner = support::UniqueHandle<sqlite3_stmt, sqlite3_finalize>;

const char* storage_class_name(int type) {
  switch (type) {
    case SQLITE_INTEGER: return "Integer";
    case SQLITE_FLOAT: return "Real";
    case SQLITE_TEXT: return "Text";
    case SQLITE_BLOB: return "Blob";
    default: return "Null";
  }
}

// A NULL in column 1 named `port` gives "Invalid column type Null at index: 1, name: port". SQLite
// may answer a null name when memory runs out, hence the fallback.
std::string wrong_type_text(sqlite3_stmt* statement, int column) {
  const char* name = sqlite3_column_name(statement, column);
  return std::string("Invalid column type ") + storage_class_name(sqlite3_column_type(statement, column)) +
         " at index: " + std::to_string(column) + ", name: " + (name != nullptr ? name : "");
}

}  // namespace

// SQLite's own busy timeout polls with growing pauses of up to 100 ms. While another process writes in a tight
// loop, holding its lock most of the time (long fsyncs under disk load), such sparse polls keep missing the short
// free moments and the full timeout runs out with "database is locked". Polling every millisecond for the same
// total time finds them.
struct SqliteDatabase::BusyWait {
  std::chrono::milliseconds timeout;
  // Start of the current wait; rewritten at the first call for each new lock conflict.
  std::chrono::steady_clock::time_point started;

  // SQLite calls this while a lock is held elsewhere: nonzero means try again, zero makes the
  // statement fail as busy. With a timeout of 5000 ms and a first call at 100 ms, the call at 5100
  // ms gives up. A timeout of zero gives up on the first call.
  static int keep_waiting(void* state, int attempts_so_far) {
    auto& wait = *static_cast<BusyWait*>(state);
    const auto now = std::chrono::steady_clock::now();
    if (attempts_so_far == 0) wait.started = now;
    if (now - wait.started >= wait.timeout) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 1;
  }
};

SqliteDatabase::SqliteDatabase(sqlite3* handle, std::unique_ptr<BusyWait> busy_wait)
    : handle_(handle), busy_wait_(std::move(busy_wait)) {}

Result<std::string> SqlRow::text(int column) const {
  // The type is checked before the read because sqlite3_column_text would convert a number to text
  // instead of failing.
  if (sqlite3_column_type(statement_, column) != SQLITE_TEXT) return failure(wrong_type_text(statement_, column));
  const auto* bytes = sqlite3_column_text(statement_, column);
  // Asked after sqlite3_column_text, so it counts the bytes of that UTF-8 text; using the length
  // keeps embedded NUL characters.
  const int length = sqlite3_column_bytes(statement_, column);
  return std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
}

Result<std::int32_t> SqlRow::int32(int column) const {
  if (sqlite3_column_type(statement_, column) != SQLITE_INTEGER) return failure(wrong_type_text(statement_, column));
  const sqlite3_int64 value = sqlite3_column_int64(statement_, column);
  // The value is read as 64 bits first, so 2147483648 is reported as out of range rather than
  // wrapped to a negative number.
  if (value < INT32_MIN || value > INT32_MAX) {
    return failure("Integer " + std::to_string(value) + " out of range at index " + std::to_string(column));
  }
  return static_cast<std::int32_t>(value);
}

Result<SqliteDatabase> SqliteDatabase::open(const std::filesystem::path& file, int busy_timeout_ms) {
  sqlite3* handle = nullptr;
  const int opened = sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Even a failed open may hand back a handle, which carries the message and must be closed.
  SqliteDatabase database(handle, std::make_unique<BusyWait>(BusyWait{std::chrono::milliseconds(busy_timeout_ms), {}}));
  // A null handle means SQLite could not allocate one, so the text comes from the result code
  // instead.
  if (opened != SQLITE_OK) return failure(handle != nullptr ? sqlite3_errmsg(handle) : sqlite3_errstr(opened));
  sqlite3_extended_result_codes(handle, 1);
  // A connection has one busy handler: a later sqlite3_busy_timeout call would replace this one.
  sqlite3_busy_handler(handle, &BusyWait::keep_waiting, database.busy_wait_.get());
  return database;
}

// With sqlite3_close_v2, a connection that still has unfinalised statements lingers until the last
// one is finalised, where sqlite3_close would refuse.
void detail::close_connection(sqlite3* connection) noexcept { sqlite3_close_v2(connection); }

// Defaulted here and not in the header, because destroying the unique_ptr needs the complete
// BusyWait type.
SqliteDatabase::SqliteDatabase(SqliteDatabase&& other) noexcept = default;
SqliteDatabase& SqliteDatabase::operator=(SqliteDatabase&& other) noexcept = default;
SqliteDatabase::~SqliteDatabase() = default;

// The caller owns the returned statement and must finalise it. Only the first statement in `sql`
// is compiled; text after it is ignored.
Result<sqlite3_stmt*> SqliteDatabase::prepare(std::string_view sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(handle_.get(), sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
    sqlite3_finalize(statement);
    return failure(sqlite3_errmsg(handle_.get()));
  }
  return statement;
}

// More values than the statement has parameters is an error from the bind call; parameters left
// without a value are NULL.
Status SqliteDatabase::execute(std::string_view sql, std::initializer_list<SqlValue> parameters) {
  auto prepared = prepare(sql);
  if (!prepared) return failure(prepared.error());
  StatementOwner statement(*prepared);

  int index = 1;
  for (const SqlValue& value : parameters) {
    const int bound = std::holds_alternative<std::string>(value)
                          ? sqlite3_bind_text(statement.get(), index, std::get<std::string>(value).data(),
                                              static_cast<int>(std::get<std::string>(value).size()), SQLITE_TRANSIENT)
                          : sqlite3_bind_int64(statement.get(), index, std::get<std::int64_t>(value));
    if (bound != SQLITE_OK) return failure(sqlite3_errmsg(handle_.get()));
    ++index;
  }
  // Rows are stepped over and discarded, so a statement that returns some still runs to its end.
  int stepped = SQLITE_ROW;
  while (stepped == SQLITE_ROW) stepped = sqlite3_step(statement.get());
  if (stepped != SQLITE_DONE) return failure(sqlite3_errmsg(handle_.get()));
  return {};
}

Status SqliteDatabase::query(std::string_view sql, const std::function<Status(const SqlRow&)>& on_row) {
  auto prepared = prepare(sql);
  if (!prepared) return failure(prepared.error());
  StatementOwner statement(*prepared);
  // The same row object serves every step, so its columns are valid only during the callback.
  const SqlRow row(statement.get());
  for (;;) {
    const int stepped = sqlite3_step(statement.get());
    if (stepped == SQLITE_DONE) return {};
    if (stepped != SQLITE_ROW) return failure(sqlite3_errmsg(handle_.get()));
    // Returning early finalises the statement through its owner, which also ends the read.
    if (auto taken = on_row(row); !taken) return taken;
  }
}

}  // namespace vyre::provisioning
