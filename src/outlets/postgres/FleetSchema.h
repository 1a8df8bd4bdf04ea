#pragma once
#include <string>

#include "core/base/Result.h"
#include "outlets/postgres/PgConnection.h"

namespace tarvin::outlets {

// The fleet server's schema (tables loggers, downloads, channels, statistics,
// readings, and tarvin_schema for its version and the fleet's id):
// creates it on an empty database, brings an older one up to date, and
// refuses one it cannot use, naming the table and column (a table of the same
// name made by someone else, a column of another type, a missing unique key)
// or the newer version. Gives the fleet's id, which names the server in the
// local archive's push marks.
Result<std::string> PrepareFleetSchema(PgConnection& db);

}  // namespace tarvin::outlets
