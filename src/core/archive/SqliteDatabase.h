#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/Result.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tarvin {

class SqliteStatement;

// One connection to an SQLite file. Every failing call gives SQLite's own
// words, so a caller can say what went wrong with the file.
class SqliteDatabase {
 public:
  // Opens (creating when missing) the database at `file`; waits up to
  // `busyMs` for another process that holds the write lock.
  static Result<SqliteDatabase> Open(const std::filesystem::path& file, int busyMs = 5000);

  SqliteDatabase(SqliteDatabase&& other) noexcept;
  SqliteDatabase& operator=(SqliteDatabase&& other) noexcept;
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;
  ~SqliteDatabase();

  // Runs one or more statements that return no rows.
  Result<void> Execute(std::string_view sql);
  Result<SqliteStatement> Prepare(std::string_view sql);
  // The first column of the first row of a query that gives one integer.
  Result<std::int64_t> QueryInteger(std::string_view sql);
  std::int64_t LastInsertId() const;
  std::string LastError() const;

 private:
  explicit SqliteDatabase(sqlite3* handle) : handle_(handle) {}
  sqlite3* handle_ = nullptr;
};

// A prepared statement; bind by position (from 1), then Step() until it
// gives false. A failed step is kept in error() and ends the rows.
class SqliteStatement {
 public:
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;
  ~SqliteStatement();

  SqliteStatement& Bind(int index, std::int64_t value);
  SqliteStatement& Bind(int index, double value);
  SqliteStatement& Bind(int index, std::string_view text);
  SqliteStatement& BindNull(int index);
  SqliteStatement& Bind(int index, std::optional<double> value) {
    return value ? Bind(index, *value) : BindNull(index);
  }

  // True while a row is there to read.
  bool Step();
  // Runs a statement that gives no rows; clears its bindings' use for the next run.
  Result<void> Run();
  // Makes the statement ready to run again with new bindings.
  void Reset();

  bool IsNull(int column) const;
  std::int64_t Integer(int column) const;
  double Real(int column) const;
  std::string Text(int column) const;

  // Empty while every step went well.
  const std::string& error() const { return error_; }

 private:
  friend class SqliteDatabase;
  SqliteStatement(sqlite3_stmt* handle, sqlite3* db) : handle_(handle), db_(db) {}
  sqlite3_stmt* handle_ = nullptr;
  sqlite3* db_ = nullptr;
  std::string error_;
};

// BEGIN IMMEDIATE now, ROLLBACK unless Commit() succeeded, so a failure part
// way leaves the database as it was.
class SqliteTransaction {
 public:
  explicit SqliteTransaction(SqliteDatabase& db) : db_(db) {}
  ~SqliteTransaction();
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;

  Result<void> Begin();
  Result<void> Commit();

 private:
  SqliteDatabase& db_;
  bool open_ = false;
};

}  // namespace tarvin
