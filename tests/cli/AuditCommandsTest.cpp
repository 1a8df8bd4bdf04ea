// tarvin-cli audit list, verify and require-reason, with the entries a
// configuration write over a pseudo-terminal leaves.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "sim/ServedLogger.h"
#include "sim/SimConfig.h"
#include "support/CliTest.h"

namespace tarvin::testing {
namespace {

// Runs configuration commands against a simulated logger and reads the audit trail they leave. The
// test and the logger share `config`: a test sets the old values before serving and looks at the
// writes afterwards. Entries reads the trail through the program, while Sqlite changes it behind
// the program's back.
class AuditCommands : public CliTest {
 protected:
  // A Willow logger (type 5), or another type.
  std::unique_ptr<ServedLogger> Serve(std::uint8_t type = 5) {
    SimulatedLogger::Model model;
    model.deviceType = type;
    model.identLength = 22;
    model.serial = "AUD0000001";
    // The callback reaches `config` through `this`, so the served logger must not outlive the
    // fixture.
    return std::make_unique<ServedLogger>(model, [this](SimulatedLogger& logger) { ServeConfiguration(logger, config); });
  }

  nlohmann::json Entries() {
    const CliRun run = Run({"audit", "list", "--json"});
    EXPECT_EQ(run.status, 0) << run.err;
    return nlohmann::json::parse(run.out)["entries"];
  }

  // What someone with the file and sqlite3 does: the guards go first.
  void Sqlite(const std::string& sql) {
    const auto script = folder / "tamper.sql";
    // The SQL gets its last semicolon here, so callers leave it off. IF EXISTS allows repeated
    // calls, when an earlier one has already dropped the triggers.
    std::ofstream(script) << "DROP TRIGGER IF EXISTS audit_kept; DROP TRIGGER IF EXISTS audit_whole; " << sql << ";\n";
    const std::string command = "sqlite3 '" + (data / "archive.sqlite").string() + "' < '" + script.string() + "'";
    // An ASSERT needs a void function and leaves only this one, so the test goes on after a failed
    // script.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  std::shared_ptr<SimConfig> config = std::make_shared<SimConfig>();
};

TEST_F(AuditCommands, AConfigurationWriteIsKeptWithItsOldAndNewValues) {
  // These become the "old" values of the audit entry, so they must be set before the write.
  config->name = "Walk-in";
  config->sampling = 12;
  auto served = Serve();
  ASSERT_EQ(Run({"config", "set", "--port", served->Port(), "113=30", "106=Dock", "--yes"}).status, 0);
  // The first logger is gone before one of another type is served on the same `config`.
  served.reset();
  auto rowan = Serve(22);
  const CliRun synced = Run({"sync-time", "--port", rowan->Port(), "--reason", "clock drifted"});
  ASSERT_EQ(synced.status, 0) << synced.err;
  rowan.reset();

  const nlohmann::json entries = Entries();
  ASSERT_EQ(entries.size(), 2u) << entries.dump(1);
  const nlohmann::json& write = entries[0];
  EXPECT_EQ(write["seq"], 1);
  EXPECT_EQ(write["action"], "config-write");
  EXPECT_EQ(write["serial"], "AUD0000001");
  EXPECT_FALSE(write["user"].get<std::string>().empty());
  // A change made without --reason is stored with null, not with an empty text.
  EXPECT_EQ(write["reason"], nullptr);
  EXPECT_EQ(write["hash"].get<std::string>().size(), 64u);
  const nlohmann::json& changes = write["details"]["changes"];
  ASSERT_EQ(changes.size(), 2u) << changes.dump(1);
  // The name comes first although item 106 was given second, so the changes do not follow the
  // order of the command line.
  EXPECT_EQ(changes[0], (nlohmann::json{{"item", "Name"}, {"old", "Walk-in"}, {"new", "Dock"}}));
  EXPECT_EQ(changes[1]["old"], "12");
  EXPECT_EQ(changes[1]["new"], "30");
  EXPECT_EQ(entries[1]["action"], "sync-time");
  EXPECT_EQ(entries[1]["reason"], "clock drifted");

  const CliRun whole = Run({"audit", "verify"});
  EXPECT_EQ(whole.status, 0) << whole.out << whole.err;
  EXPECT_NE(whole.out.find("whole: 2 entries"), std::string::npos) << whole.out;

  // A filter that matches nothing is not an error: exit 0 and no output.
  const CliRun other = Run({"audit", "list", "--serial", "XYZ"});
  EXPECT_EQ(other.status, 0);
  EXPECT_TRUE(other.out.empty()) << other.out;

  // The replacement has the same length and leaves valid JSON, so the altered entry still looks
  // well formed.
  Sqlite("UPDATE audit SET details = replace(details, 'Dock', 'Yard') WHERE seq = 1");
  const CliRun broken = Run({"audit", "verify"});
  EXPECT_EQ(broken.status, 1);
  EXPECT_NE(broken.out.find("Entry 1 (config-write) was changed"), std::string::npos) << broken.out;
}

TEST_F(AuditCommands, DeletedAndReorderedEntriesAreNamed) {
  // Each run leaves one "setting" entry, which gives the numbers 1 to 4 that the cases work on.
  for (const char* state : {"on", "off", "on", "off"}) ASSERT_EQ(Run({"audit", "require-reason", state}).status, 0);
  ASSERT_EQ(Entries().size(), 4u);
  // An intact copy from which every case starts again.
  Sqlite("CREATE TABLE kept AS SELECT * FROM audit");
  // The first case leaves 1, 3 and 4. The second swaps 3 and 4 by way of the unused number 9, so
  // that no two rows share a number on the way, and 3 is then the first entry out of place.
  const struct {
    const char* sql;
    const char* named;
  } cases[] = {
      {"DELETE FROM audit WHERE seq = 2", "Entry 2 is missing"},
      {"UPDATE audit SET seq = 9 WHERE seq = 3; UPDATE audit SET seq = 3 WHERE seq = 4; "
       "UPDATE audit SET seq = 4 WHERE seq = 9",
       "Entry 3 (setting)"},
  };
  for (const auto& c : cases) {
    // The table is refilled before the case's own SQL runs; otherwise the second case would still
    // lack entry 2.
    Sqlite(std::string("DELETE FROM audit; INSERT INTO audit SELECT * FROM kept; ") + c.sql);
    const CliRun run = Run({"audit", "verify", "--json"});
    EXPECT_EQ(run.status, 1) << c.sql;
    const nlohmann::json verdict = nlohmann::json::parse(run.out);
    EXPECT_EQ(verdict["whole"], false);
    EXPECT_NE(verdict["problem"].get<std::string>().find(c.named), std::string::npos) << run.out;
  }
}

TEST_F(AuditCommands, ARequiredReasonStopsAChangeWithoutOne) {
  ASSERT_EQ(Run({"audit", "require-reason", "on"}).status, 0);
  auto served = Serve();
  const CliRun refused = Run({"config", "set", "--port", served->Port(), "113=30", "--yes"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("A reason is required"), std::string::npos) << refused.err;
  // The refusal has to come before anything is written to the logger, not after.
  EXPECT_TRUE(config->writes.empty());
  const CliRun given = Run({"config", "set", "--port", served->Port(), "113=30", "--yes", "--reason", "new SOP"});
  EXPECT_EQ(given.status, 0) << given.err;
  // The logger is stopped before its writes are counted, so the count can no longer change.
  served.reset();
  EXPECT_EQ(config->writes.size(), 1u);
  const nlohmann::json entries = Entries();
  // One entry for the setting and one for the accepted write; the refused command leaves none.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0]["action"], "setting");
  EXPECT_EQ(entries[1]["reason"], "new SOP");
}

}  // namespace
}  // namespace tarvin::testing
