#pragma once
#include <string>
#include <vector>

#include "core/base/Result.h"

namespace tarvin::outlets {

// Where a push goes: a libpq connection string (postgresql://user@host/db or
// "host=... dbname=..."), checked before anything connects.
struct FleetTarget {
  // For messages: user@host:port/database, never a password.
  std::string shown;
  // What PgConnection::Open takes.
  std::vector<std::string> keywords;
  std::vector<std::string> values;
};

// Refuses a string libpq cannot read, and one that carries a password: the
// password belongs in ~/.pgpass (or the file PGPASSFILE names), where no
// process list, shell history or settings file shows it. PGPASSWORD is
// refused for the same reason.
Result<FleetTarget> ParseFleetTarget(const std::string& connection);

}  // namespace tarvin::outlets
