/*
 * Exports a hand-written record as a workbook and as CSV, imports the workbook again, and compares
 * files, messages and exit codes exactly. SetUp gives each test that record as current.trvd beside
 * an empty data folder, where imports create their records under Logfiles. The expected names and
 * values all follow from the record's three readings, at 14:00, 14:05 and 14:10.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/CliTest.h"
#include "support/HandWrittenRecords.h"

namespace tarvin::testing {
namespace {

using nlohmann::json;

class WorkbookCommandsTest : public CliTest {
 protected:
  void SetUp() override {
    data = folder / "data";
    std::filesystem::create_directory(data);
    WriteFile(folder / "current.trvd", HandCurrentLayoutFile());
  }
  std::string Path(const char* name) const { return (folder / name).string(); }
};

TEST_F(WorkbookCommandsTest, ExportThenImportGivesTheRecordBack) {
  const CliRun exported = Run({"export", Path("current.trvd"), "--xlsx", Path("logs"), "--csv", Path("logs.csv")});
  ASSERT_EQ(exported.status, 0) << exported.err;
  // "logs" gets the ending .xlsx added, while the CSV path already has its ending and stays as
  // given.
  EXPECT_EQ(exported.out, "Save logs to " + Path("logs.xlsx") + " successfully!\nSave logs to " + Path("logs.csv") +
                              " successfully!\n");
  EXPECT_EQ(ReadFile(folder / "logs.csv"),
            "SN,DATE,TIME,oC,%RH\r\n"
            "1,2024-03-05,14:00:00,21.5,45.25\r\n"
            "2,2024-03-05,14:05:00,22.0,46.50\r\n"
            "3,2024-03-05,14:10:00,22.5,47.75\r\n");

  const CliRun imported = Run({"import", Path("logs.xlsx"), "--json"});
  ASSERT_EQ(imported.status, 0) << imported.err;
  // The name ends in the time of the last reading, 14:10, and not in that of the import.
  const std::string record = (data / "Logfiles" / "ABCDEFGHIJ_20240305_1410.trvd").string();
  EXPECT_EQ(json::parse(imported.out), json({{"file", record}, {"readings", 3}, {"channels", 2}}));
  const json info = json::parse(Run({"info", record, "--json"}).out);
  EXPECT_EQ(info["name"], "Coldroom");
  EXPECT_EQ(info["device_type"], 0);
  EXPECT_EQ(info["channels"][1]["unit"], "%RH");
  EXPECT_EQ(info["channels"][1]["maximum"], 47.75);
  EXPECT_EQ(info["channels"][1]["decimals"], 1);
  const json archived = json::parse(Run({"archive", "list", "--json"}).out)["downloads"];
  ASSERT_EQ(archived.size(), 1u);
  EXPECT_EQ(archived[0]["file"], record);
  EXPECT_EQ(archived[0]["source"], "import");
}

// The original already has the name the import would take, so the first import becomes -2 and the
// second, finding that taken too, -3.
TEST_F(WorkbookCommandsTest, AnImportNeverReplacesTheRecordItWasMadeFrom) {
  const auto logfiles = data / "Logfiles";
  std::filesystem::create_directory(logfiles);
  const auto original = logfiles / "ABCDEFGHIJ_20240305_1410.trvd";
  std::filesystem::copy_file(folder / "current.trvd", original);
  ASSERT_EQ(Run({"export", original.string(), "--xlsx", Path("logs")}).status, 0);

  for (const char* name : {"ABCDEFGHIJ_20240305_1410-2.trvd", "ABCDEFGHIJ_20240305_1410-3.trvd"}) {
    const CliRun imported = Run({"import", Path("logs.xlsx")});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out, (logfiles / name).string() + "\n");
    EXPECT_NE(imported.err.find("A record named ABCDEFGHIJ_20240305_1410.trvd is there already; the readings were "
                                "saved as " + std::string(name) + "."),
              std::string::npos)
        << imported.err;
  }
  EXPECT_EQ(ReadFile(original), ReadFile(folder / "current.trvd"));
}

TEST_F(WorkbookCommandsTest, ARangeAndAnotherDelimiter) {
  // The start is included and the end is not, so only 14:05 remains, and the SN column starts
  // again at 1.
  const CliRun run = Run({"export", Path("current.trvd"), "--csv", Path("part.csv"), "--delimiter", ";", "--from",
                          "20240305140500", "--to", "20240305141000"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile(folder / "part.csv"), "SN;DATE;TIME;oC;%RH\r\n1;2024-03-05;14:05:00;22.0;46.50\r\n");
  // A point is refused as delimiter; it also stands inside the values, as in 22.0.
  EXPECT_EQ(Run({"export", Path("current.trvd"), "--csv", Path("x.csv"), "--delimiter", "."}).status, 1);
  // "2024" is not a full stamp of 14 digits.
  EXPECT_EQ(Run({"export", Path("current.trvd"), "--xlsx", Path("x"), "--from", "2024"}).err,
            "Please select date and time first.\n");
}

TEST_F(WorkbookCommandsTest, ABadWorkbookExitsOneAndWritesNothing) {
  WriteFile(folder / "bad.xlsx", "not a zip");
  const CliRun run = Run({"import", Path("bad.xlsx")});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("is not an Excel workbook"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
  // This is the name a good workbook of the same record would have been saved under.
  EXPECT_FALSE(std::filesystem::exists(data / "Logfiles" / "ABCDEFGHIJ_20240305_1410.trvd"));
}

}  // namespace
}  // namespace tarvin::testing
