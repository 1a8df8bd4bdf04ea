/*
 * Wraps an SQLite connection, its prepared statements and a transaction in objects that release
 * them when destroyed, and turns result codes into Result values. A statement comes from Prepare,
 * is bound, and is then stepped for rows or run when none are expected. Step gives false both at
 * the end and on failure, so a caller has to look at error() after its loop. Parameters count from
 * 1 and columns from 0.
 */
#include "core/archive/SqliteDatabase.h"

#include <sqlite3.h>

#include <utility>

namespace tarvin {

Result<SqliteDatabase> SqliteDatabase::Open(const std::filesystem::path& file, int busyMs) {
  sqlite3* handle = nullptr;
  // Without SQLite's mutex, a connection and its statements must not be used by two threads at the
  // same time. A file that does not exist is created.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  const int rc = sqlite3_open_v2(file.c_str(), &handle, flags, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually gives a handle even when opening fails, and it must still be closed. The
    // message belongs to the handle, so it is copied first.
    std::string why = handle != nullptr ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
    sqlite3_close_v2(handle);
    return Failure{why};
  }
  sqlite3_extended_result_codes(handle, 1);
  // A locked database is retried for up to this long before a call fails as busy.
  sqlite3_busy_timeout(handle, busyMs);
  return SqliteDatabase(handle);
}

SqliteDatabase::SqliteDatabase(SqliteDatabase&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

SqliteDatabase& SqliteDatabase::operator=(SqliteDatabase&& other) noexcept {
  if (this != &other) {
    sqlite3_close_v2(handle_);
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

// The close is put off until the last statement is finalized, and on a moved-from object the null
// handle makes it do nothing.
SqliteDatabase::~SqliteDatabase() { sqlite3_close_v2(handle_); }

Result<void> SqliteDatabase::Execute(std::string_view sql) {
  char* message = nullptr;
  // sqlite3_exec needs a terminating NUL, which a string_view need not have.
  const std::string text(sql);
  if (sqlite3_exec(handle_, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    std::string why = message != nullptr ? message : LastError();
    sqlite3_free(message);
    return Failure{why};
  }
  return {};
}

Result<SqliteStatement> SqliteDatabase::Prepare(std::string_view sql) {
  sqlite3_stmt* statement = nullptr;
  // The length is passed, so no NUL is needed. Only the first statement in the text is compiled;
  // anything after it is ignored.
  if (sqlite3_prepare_v2(handle_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
    return Failure{LastError()};
  }
  // The statement keeps the raw connection handle, so moving the SqliteDatabase object does not
  // disturb it.
  return SqliteStatement(statement, handle_);
}

Result<std::int64_t> SqliteDatabase::QueryInteger(std::string_view sql) {
  Result<SqliteStatement> statement = Prepare(sql);
  if (!statement) return Failure{statement.error()};
  if (!statement->Step()) {
    return Failure{statement->error().empty() ? "the query gave no row" : statement->error()};
  }
  return statement->Integer(0);
}

std::int64_t SqliteDatabase::LastInsertId() const { return sqlite3_last_insert_rowid(handle_); }

std::string SqliteDatabase::LastError() const { return sqlite3_errmsg(handle_); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), db_(other.db_), error_(std::move(other.error_)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(handle_);
    handle_ = std::exchange(other.handle_, nullptr);
    db_ = other.db_;
    error_ = std::move(other.error_);
  }
  return *this;
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(handle_); }

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
  sqlite3_bind_int64(handle_, index, value);
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, double value) {
  sqlite3_bind_double(handle_, index, value);
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's string may go before the
  // statement runs.
  sqlite3_bind_text(handle_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  return *this;
}

SqliteStatement& SqliteStatement::BindNull(int index) {
  sqlite3_bind_null(handle_, index);
  return *this;
}

bool SqliteStatement::Step() {
  const int rc = sqlite3_step(handle_);
  if (rc == SQLITE_ROW) return true;
  // A later successful step does not clear the error; Reset and Run do.
  if (rc != SQLITE_DONE) error_ = sqlite3_errmsg(db_);
  return false;
}

Result<void> SqliteStatement::Run() {
  const bool row = Step();
  // Step has already saved the message, so the reset can come first. It ends the statement's hold
  // on the database and readies it for another run.
  sqlite3_reset(handle_);
  if (!error_.empty()) return Failure{std::exchange(error_, {})};
  if (row) return Failure{"the statement gave rows where none were expected"};
  return {};
}

// Bound values survive a reset: a parameter that is not bound again keeps its old value.
void SqliteStatement::Reset() {
  sqlite3_reset(handle_);
  error_.clear();
}

bool SqliteStatement::IsNull(int column) const { return sqlite3_column_type(handle_, column) == SQLITE_NULL; }

std::int64_t SqliteStatement::Integer(int column) const { return sqlite3_column_int64(handle_, column); }

double SqliteStatement::Real(int column) const { return sqlite3_column_double(handle_, column); }

std::string SqliteStatement::Text(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(handle_, column));
  // The byte count is asked for after the text, so it is that of the UTF-8 form, and embedded NULs
  // are kept. The copy is needed because the pointer does not outlast the next step. NULL reads as
  // empty; IsNull tells them apart.
  return text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(handle_, column)))
                         : std::string();
}

SqliteTransaction::~SqliteTransaction() {
  if (open_) (void)db_.Execute("ROLLBACK");
}

Result<void> SqliteTransaction::Begin() {
  // IMMEDIATE takes the write lock at the start, so what is read inside the transaction cannot be
  // changed by another connection before the write.
  Result<void> begun = db_.Execute("BEGIN IMMEDIATE");
  open_ = begun.ok();
  return begun;
}

Result<void> SqliteTransaction::Commit() {
  Result<void> committed = db_.Execute("COMMIT");
  // After a failed commit the flag stays set, so the destructor still rolls back.
  if (committed) open_ = false;
  return committed;
}

}  // namespace tarvin
