#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "support/result.hpp"
#include "support/unique_handle.hpp"

// The SQLite library stays inside sqlite_database.cpp; callers see only these owner types.
struct sqlite3;
struct sqlite3_stmt;

namespace vyre::provisioning {

namespace detail {
void close_connection(sqlite3* connection) noexcept;
}  // namespace detail

// A value bound to a numbered statement parameter (?1 is the first in the list).
using SqlValue = std::variant<std::string, std::int64_t>;

// One result row while a query runs. Reads are strict: a column of another storage class (NULL included) is an
// error, not a default.
class SqlRow {
 public:
  explicit SqlRow(sqlite3_stmt* statement) : statement_(statement) {}
  Result<std::string> text(int column) const;
  Result<std::int32_t> int32(int column) const;

 private:
  sqlite3_stmt* statement_;
};

// One open connection, closed (with its statements finalised) when the object goes.
class SqliteDatabase {
 public:
  // Opens `file` read-write, creating it when missing, with extended result codes on and the given busy timeout
  // (how long a statement waits for another connection's lock before it fails).
  static Result<SqliteDatabase> open(const std::filesystem::path& file, int busy_timeout_ms);

  SqliteDatabase(SqliteDatabase&& other) noexcept;
  SqliteDatabase& operator=(SqliteDatabase&& other) noexcept;
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;
  ~SqliteDatabase();

  // Runs one statement to completion. Errors are SQLite's own texts.
  Status execute(std::string_view sql, std::initializer_list<SqlValue> parameters = {});

  // Runs one query and hands each row to `on_row`; the first error (SQLite's or the callback's) ends it.
  Status query(std::string_view sql, const std::function<Status(const SqlRow&)>& on_row);

 private:
  struct BusyWait;
  SqliteDatabase(sqlite3* handle, std::unique_ptr<BusyWait> busy_wait);
  Result<sqlite3_stmt*> prepare(std::string_view sql);

  support::UniqueHandle<sqlite3, detail::close_connection> handle_;
  std::unique_ptr<BusyWait> busy_wait_;  // the busy handler's state; stays put when the object moves
};

}  // namespace vyre::provisioning
