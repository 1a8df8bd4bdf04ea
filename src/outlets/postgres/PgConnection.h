#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Result.h"

struct pg_conn;
struct pg_result;

namespace tarvin::outlets {

// The rows of one statement.
class PgRows {
 public:
  explicit PgRows(pg_result* result);
  int Count() const;
  bool IsNull(int row, int column) const;
  std::string Text(int row, int column) const;
  // The rows a command changed (INSERT, UPDATE, ...).
  std::int64_t Affected() const;
  // The command tag ("INSERT 0 5", "COMMIT", ...).
  std::string Tag() const;

 private:
  std::shared_ptr<pg_result> result_;
};

// Parameters go as text; none is SQL NULL.
using PgParams = std::vector<std::optional<std::string>>;

// One connection to a PostgreSQL server. Failures give the server's (or
// libpq's) own words.
class PgConnection {
 public:
  // `keywords` and `values` as PQconnectdbParams takes them.
  static Result<PgConnection> Open(const std::vector<std::string>& keywords, const std::vector<std::string>& values);

  // One statement with parameters ($1, ...), or any number without.
  Result<PgRows> Run(std::string_view sql, const PgParams& params = {});
  // COPY ... FROM STDIN: `fill` is asked for the data a piece at a time
  // (false when nothing is left) and each piece is sent as it comes.
  Result<void> CopyIn(std::string_view sql, const std::function<bool(std::string&)>& fill);

 private:
  explicit PgConnection(pg_conn* handle);
  std::string LastError() const;
  std::shared_ptr<pg_conn> handle_;
};

// BEGIN now, ROLLBACK unless Commit() succeeded.
class PgTransaction {
 public:
  explicit PgTransaction(PgConnection& db) : db_(db) {}
  ~PgTransaction();
  PgTransaction(const PgTransaction&) = delete;
  PgTransaction& operator=(const PgTransaction&) = delete;
  Result<void> Begin();
  Result<void> Commit();

 private:
  PgConnection& db_;
  bool open_ = false;
};

}  // namespace tarvin::outlets
