#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/archive/Archive.h"

namespace tarvin::outlets {

struct PushedDownload {
  std::int64_t id = 0;  // in the local archive
  std::string serial;
  std::string file;
  // The server had this download already (from another site, or from a push
  // whose mark was not written here).
  bool alreadyThere = false;
  // Readings (one a channel and time stamp) the server did not have.
  std::int64_t newValues = 0;
};

struct PushReport {
  std::string server;  // user@host:port/database, never a password
  std::vector<PushedDownload> downloads;  // pushed in this run, in order
  std::string failure;  // empty when every download went
};

// Sends every download of `archive` that the fleet server named by
// `connection` does not have yet: one transaction each (the logger, the
// download, its channels and statistics, its readings by COPY into a staging
// table and INSERT ... ON CONFLICT DO NOTHING into readings), marked pushed
// in the archive only after the server committed it. A push cut off part way
// leaves the server without any part of the download it was sending; the
// next push sends it again, and nothing twice. `site` names this machine on
// the server. `each` hears of each download as it is done.
PushReport PushArchive(Archive& archive, const std::string& connection, const std::string& site,
                       const std::function<void(const PushedDownload&)>& each = {});

// What a command calls: the archive of `dataFolder`, this machine's host name
// as the site.
PushReport PushDataFolder(const std::string& dataFolder, const std::string& connection,
                          const std::function<void(const PushedDownload&)>& each = {});

}  // namespace tarvin::outlets
