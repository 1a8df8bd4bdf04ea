/*
 * Wraps libpq so that its statuses come back as Result values and its handles free themselves.
 * Open makes the connection; Run and CopyIn use it, and PgTransaction brackets statements sent
 * through the same connection. Connections and results sit in shared pointers, so copies share one
 * handle and the last one gone closes or clears it.
 */
#include "outlets/postgres/PgConnection.h"

#include <libpq-fe.h>

namespace tarvin::outlets {
namespace {

// libpq's messages end in a line break; ours do not.
std::string Trimmed(const char* text) {
  std::string message = text != nullptr ? text : "";
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  return message;
}

}  // namespace

PgRows::PgRows(pg_result* result) : result_(result, PQclear) {}
int PgRows::Count() const { return PQntuples(result_.get()); }
bool PgRows::IsNull(int row, int column) const { return PQgetisnull(result_.get(), row, column) != 0; }
// SQL NULL also reads as an empty string here; IsNull tells the two apart.
std::string PgRows::Text(int row, int column) const {
  return {PQgetvalue(result_.get(), row, column), static_cast<std::size_t>(PQgetlength(result_.get(), row, column))};
}
std::int64_t PgRows::Affected() const {
  const char* count = PQcmdTuples(result_.get());
  // Commands that count no rows, such as CREATE TABLE, give an empty string, on which stoll would
  // throw.
  return count != nullptr && *count != '\0' ? std::stoll(count) : 0;
}

std::string PgRows::Tag() const { return PQcmdStatus(result_.get()); }

PgConnection::PgConnection(pg_conn* handle) : handle_(handle, PQfinish) {}

Result<PgConnection> PgConnection::Open(const std::vector<std::string>& keywords, const std::vector<std::string>& values) {
  std::vector<const char*> keys;
  std::vector<const char*> texts;
  for (std::size_t i = 0; i < keywords.size() && i < values.size(); ++i) {
    keys.push_back(keywords[i].c_str());
    texts.push_back(values[i].c_str());
  }
  // libpq reads both arrays up to a null entry.
  keys.push_back(nullptr);
  texts.push_back(nullptr);
  PgConnection connection(PQconnectdbParams(keys.data(), texts.data(), 0));
  // A null handle means no memory; other failures still give a handle, which holds the status and
  // message read below.
  if (!connection.handle_) return Failure{"out of memory"};
  if (PQstatus(connection.handle_.get()) != CONNECTION_OK) return Failure{connection.LastError()};
  return connection;
}

std::string PgConnection::LastError() const { return Trimmed(PQerrorMessage(handle_.get())); }

Result<PgRows> PgConnection::Run(std::string_view sql, const PgParams& params) {
  std::vector<const char*> values;
  values.reserve(params.size());
  for (const std::optional<std::string>& param : params) values.push_back(param ? param->c_str() : nullptr);
  const std::string text(sql);
  // Without parameters a text may hold several statements (a schema step).
  PGresult* result = params.empty() ? PQexec(handle_.get(), text.c_str())
                                    : PQexecParams(handle_.get(), text.c_str(), static_cast<int>(values.size()),
                                                   nullptr, values.data(), nullptr, nullptr, 0);
  const ExecStatusType status = PQresultStatus(result);
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    // The text belongs to the result, so it is copied before the clear. A null result has no text
    // of its own; the connection's last error stands in.
    std::string why = Trimmed(PQresultErrorMessage(result));
    PQclear(result);
    return Failure{why.empty() ? LastError() : why};
  }
  return PgRows(result);
}

Result<void> PgConnection::CopyIn(std::string_view sql, const std::function<bool(std::string&)>& fill) {
  const std::string text(sql);
  PGresult* started = PQexec(handle_.get(), text.c_str());
  const bool copying = PQresultStatus(started) == PGRES_COPY_IN;
  std::string why = copying ? "" : Trimmed(PQresultErrorMessage(started));
  PQclear(started);
  if (!copying) return Failure{why.empty() ? LastError() : why};
  std::string piece;
  bool sent = true;
  // A failed send stops the loop before fill is asked again. The piece is emptied after each send,
  // so fill starts from an empty string.
  while (sent && fill(piece)) {
    sent = PQputCopyData(handle_.get(), piece.data(), static_cast<int>(piece.size())) == 1;
    piece.clear();
  }
  if (!sent) why = LastError();
  // Ending the copy with an error message makes the server drop what came.
  if (PQputCopyEnd(handle_.get(), sent ? nullptr : "the data could not be sent") != 1 && why.empty()) {
    why = LastError();
  }
  // Results are read until null, or the connection would refuse the next command. The first error
  // found is the one reported.
  while (PGresult* result = PQgetResult(handle_.get())) {
    if (PQresultStatus(result) != PGRES_COMMAND_OK && why.empty()) why = Trimmed(PQresultErrorMessage(result));
    PQclear(result);
  }
  if (!why.empty()) return Failure{why};
  return {};
}

PgTransaction::~PgTransaction() {
  // A destructor cannot report a failure, so the result is dropped.
  if (open_) (void)db_.Run("ROLLBACK");
}

Result<void> PgTransaction::Begin() {
  Result<PgRows> begun = db_.Run("BEGIN");
  if (!begun) return Failure{begun.error()};
  open_ = true;
  return {};
}

Result<void> PgTransaction::Commit() {
  // Cleared first: COMMIT ends the transaction whether it is kept or rolled back, so the
  // destructor has nothing left to undo.
  open_ = false;
  Result<PgRows> committed = db_.Run("COMMIT");
  if (!committed) return Failure{committed.error()};
  // A transaction that failed part way ends in a rollback, even at COMMIT.
  if (committed->Tag() != "COMMIT") return Failure{"the server rolled the transaction back"};
  return {};
}

}  // namespace tarvin::outlets
