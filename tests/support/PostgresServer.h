#pragma once
// A throw-away PostgreSQL cluster: initdb in a fresh folder, the server
// listening only on a Unix socket in that folder, password authentication
// (SCRAM) for its one user, whose password the tests keep in a pgpass file.
// PostgreSQL refuses to run as root, so when the tests do, the cluster runs
// as `nobody`.
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "support/HandWrittenRecords.h"
#include "support/ShellQuoted.h"
#include "support/TempFolder.h"

namespace tarvin::testing {

class PostgresServer {
 public:
  static constexpr const char* User = "tarvin";
  static constexpr const char* Password = "Fleet-pw-7f3a";

  // The folder of initdb and pg_ctl, or none when PostgreSQL is not installed.
  static std::optional<std::filesystem::path> Programs() {
    std::error_code error;
    for (const auto& version : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
      const auto bin = version.path() / "bin";
      if (std::filesystem::exists(bin / "initdb") && std::filesystem::exists(bin / "pg_ctl")) return bin;
    }
    return std::nullopt;
  }
  static std::string MissingText() {
    return "PostgreSQL's server programs (/usr/lib/postgresql/*/bin/initdb, pg_ctl) are not installed; "
           "scripts/install-deps.sh installs them";
  }

  // Makes the cluster (in about a second) and starts it with `settings`;
  // check ok(). Durability is not what the tests are about: no fsync there.
  explicit PostgresServer(std::string settings = "-c fsync=off") : programs_(Programs()), settings_(std::move(settings)) {
    if (!programs_) return;
    const auto& dir = temp_.path();
    WriteFile(dir / "password", std::string(Password) + "\n");
    if (::geteuid() == 0 && std::system(("chown -R nobody " + Quoted(dir.string())).c_str()) != 0) return;
    // The client's file: libpq reads it only when no one else may.
    std::ofstream(pgpass_) << "*:*:*:" << User << ":" << Password << "\n";
    std::filesystem::permissions(pgpass_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ok_ = AsOwner(Quoted((*programs_ / "initdb").string()) + " -D " + Quoted(Data()) + " -U " + User +
                  " --auth=scram-sha-256 --pwfile=" + Quoted((dir / "password").string()) +
                  " -E UTF8 --no-locale --no-sync") &&
          Start();
  }
  ~PostgresServer() {
    if (programs_) Stop();
  }
  PostgresServer(const PostgresServer&) = delete;
  PostgresServer& operator=(const PostgresServer&) = delete;

  bool ok() const { return ok_; }
  bool Start() {
    return AsOwner(Quoted((*programs_ / "pg_ctl").string()) + " -D " + Quoted(Data()) + " -l " +
                   Quoted((temp_.path() / "server.log").string()) + " -w -o " +
                   Quoted("-c listen_addresses='' -c unix_socket_directories=" + temp_.path().string() + " " + settings_) +
                   " start");
  }
  // As a crash or a pulled plug would: no checkpoint, connections cut.
  bool Stop() {
    return AsOwner(Quoted((*programs_ / "pg_ctl").string()) + " -D " + Quoted(Data()) + " -m immediate -w stop");
  }

  // The connection string of its database `postgres`, with no password.
  std::string Uri() const { return std::string("postgresql://") + User + "@/postgres?host=" + temp_.path().string(); }
  // The file that holds the password, for PGPASSFILE.
  const std::filesystem::path& PasswordFile() const { return pgpass_; }
  // The folder of its socket: a connection string to it with no server
  // behind it names a server that is not there.
  const std::filesystem::path& Folder() const { return temp_.path(); }

  // Runs `sql` with psql; its rows as unaligned text, fields split by '|'.
  std::string Query(const std::string& sql) const {
    const std::string command = "PGPASSFILE=" + Quoted(pgpass_.string()) + " psql -X -q -At -v ON_ERROR_STOP=1 -d " +
                                Quoted(Uri()) + " -c " + Quoted(sql) + " 2>&1";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
      std::array<char, 4096> buffer;
      while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
      ::pclose(pipe);
    }
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }

 private:
  std::string Data() const { return (temp_.path() / "data").string(); }
  bool AsOwner(const std::string& command) const {
    const std::string as = ::geteuid() == 0 ? "runuser -u nobody -- " : "";
    const std::string log = Quoted((temp_.path() / "pg_ctl.log").string());
    return std::system((as + command + " >>" + log + " 2>&1").c_str()) == 0;
  }

  TempFolder temp_;
  std::optional<std::filesystem::path> programs_;
  std::string settings_;
  std::filesystem::path pgpass_ = temp_.path() / "pgpass";
  bool ok_ = false;
};

}  // namespace tarvin::testing
